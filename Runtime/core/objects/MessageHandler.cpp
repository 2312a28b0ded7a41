/*
 * Decides which classes take which messages and calls their handlers. The steps depend on each
 * other: InitializeMessageIdentifiers gives out ids, the two register functions file handlers
 * under class and message id, and BuildMessageHandlerTable copies handlers down from base classes
 * and sets one bit for each deliverable pair of message and class. SendMessageToObject then tests
 * that bit and calls through HandleMessage. All steps share the one table returned by
 * GetMessageHandlerTable, and nothing here locks it.
 */
#include "Runtime/core/objects/MessageHandler.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"

namespace
{
// Handlers are kept per class id and per message id: a class outside the registry's range, or a
// message without an id (kept out of the table, or registered before the ids were given out),
// has no slot to be written to.
bool CanRegisterHandler(ClassID classID, const MessageIdentifier* message)
{
    if (classID < 0 || classID >= kClassIDCount)
    {
        LogError(FormatString("A message handler cannot be registered for the class id %d: class ids are 0 to %d.",
                              classID, kClassIDCount - 1));
        return false;
    }
    // A null message stands for a generic handler, which belongs to no single message, so only the
    // class id is checked.
    if (message != nullptr && message->messageID < 0)
    {
        LogError(FormatString("The message: %s has no message id; the class with classID: %d cannot register a "
                              "handler for it.",
                              message->messageName, classID));
        return false;
    }
    return true;
}
}

MessageHandlerTable& GetMessageHandlerTable()
{
    static MessageHandlerTable table;
    return table;
}

int MessageHandlerTable::MessageNameToID(const std::string& name) const
{
    auto found = m_MessageIDs.find(name);
    return found != m_MessageIDs.end() ? found->second : -1;
}

// The pointer leads into m_Classes, so it is valid only until that vector next grows.
const MessageHandlerTable::ClassHandlers* MessageHandlerTable::GetClassHandlers(ClassID classID) const
{
    if (classID < 0 || static_cast<size_t>(classID) >= m_Classes.size())
        return nullptr;
    return &m_Classes[classID];
}

// Grows the table on demand. The first call looks up the component classes and remembers the last
// id found, so the vector is sized for them at once instead of growing at each registration: with
// 220 remembered, registering class 4 makes 221 records. The returned reference is lost when a
// later call resizes the vector.
MessageHandlerTable::ClassHandlers& MessageHandlerTable::ClassRecordFor(ClassID classID)
{
    if (m_HighestComponentClassID < 0)
    {
        std::vector<ClassID> components;
        FindDerivedClassIDs(ClassIDs::kComponent, components, false);
        m_HighestComponentClassID = components.empty() ? 0 : components.back();
    }
    const size_t needed = static_cast<size_t>(std::max(classID, m_HighestComponentClassID)) + 1;
    if (m_Classes.size() < needed)
        m_Classes.resize(needed);
    return m_Classes[classID];
}

// Call only after HasHandler has returned true: classID is not checked, and a class with neither
// kind of handler would have a null genericHandler called.
void MessageHandlerTable::HandleMessage(Object* receiver, ClassID classID, int messageID, MessageData& data) const
{
    const ClassHandlers& record = m_Classes[classID];
    if (static_cast<size_t>(messageID) < record.handlers.size() && record.handlers[messageID] != nullptr)
        record.handlers[messageID](receiver, messageID, data);
    else
        record.genericHandler(receiver, messageID, data);
}

void InitializeMessageIdentifiers()
{
    MessageHandlerTable& table = GetMessageHandlerTable();
    std::map<std::string, const MessageIdentifier*> sorted;
    for (const MessageIdentifier* identifier : GetRegisteredMessageIdentifiers())
    {
        if (identifier->options & MessageIdentifier::kNotInMessageTable)
            continue;
        // The first identifier declared under a name defines the message. Later ones with the same
        // name are compared with it and differences are logged, but they still share its id.
        auto [position, inserted] = sorted.try_emplace(identifier->messageName, identifier);
        if (inserted)
            continue;
        const MessageIdentifier& first = *position->second;
        if (first.parameterType != identifier->parameterType ||
            first.scriptParameterName != identifier->scriptParameterName)
        {
            LogError(std::string("There are conflicting definitions of the message: ") + identifier->messageName +
                     ". The parameter of one message has to be the same across all definitions of that message.");
        }
        if (first.options != identifier->options)
            LogError(std::string("There are conflicting options of the message: ") + identifier->messageName);
    }

    table.m_Messages.clear();
    table.m_MessageIDs.clear();
    // The map iterates in byte order of the names, so ids are dense and do not depend on static
    // initialisation order. With just the messages of MessageIdentifier.cpp, ForceRecreateCollider
    // gets 0 and OnAnimatorIK 1. A new message shifts the ids of all names after it, so ids should
    // not be stored or hard-coded.
    for (const auto& [name, identifier] : sorted)
    {
        const int messageID = static_cast<int>(table.m_Messages.size());
        table.m_Messages.push_back(*identifier);
        table.m_Messages.back().messageID = messageID;
        table.m_MessageIDs[name] = messageID;
    }
    // The table holds copies, while senders and registrations use the original identifiers, so the
    // ids are written back to those too.
    for (MessageIdentifier* identifier : GetRegisteredMessageIdentifiers())
    {
        if (!(identifier->options & MessageIdentifier::kNotInMessageTable))
            identifier->messageID = table.m_MessageIDs[identifier->messageName];
    }
}

// A second registration for the same class and message replaces the first. After
// BuildMessageHandlerTable has run, a new handler is stored but its dispatch bit is not set by
// this call.
void RegisterMessageHandler(ClassID classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                            int32_t parameterType)
{
    if (!CanRegisterHandler(classID, &message))
        return;
    MessageHandlerTable::ClassHandlers& record = GetMessageHandlerTable().ClassRecordFor(classID);
    // Ids index the vectors directly: id 5 needs six entries, and the unused ones stay null,
    // meaning no handler.
    const size_t needed = static_cast<size_t>(message.messageID) + 1;
    if (record.handlers.size() < needed)
    {
        record.handlers.resize(needed, nullptr);
        record.parameterTypes.resize(needed, 0);
    }
    record.handlers[message.messageID] = handler;
    record.parameterTypes[message.messageID] = parameterType;
}

void RegisterAllMessagesHandler(ClassID classID, MessageHandlerFunction genericHandler,
                                CanHandleMessageCallback canHandle)
{
    if (!CanRegisterHandler(classID, nullptr))
        return;
    MessageHandlerTable::ClassHandlers& record = GetMessageHandlerTable().ClassRecordFor(classID);
    record.genericHandler = genericHandler;
    record.canHandle = canHandle;
}

// Needs the message ids and the handler registrations to be in place. It rewrites the whole
// matrix, so any message silenced through SetHandlerEnabled is delivered again after a rebuild.
void BuildMessageHandlerTable()
{
    MessageHandlerTable& table = GetMessageHandlerTable();
    ClassID highest = 0;
    for (ClassID classID = 0; classID < kClassIDCount; ++classID)
    {
        if (GetRegisteredClass(classID) != nullptr)
            highest = classID;
    }
    // Ids count from 0, so the highest registered id plus one is the row length of the matrix. The
    // record vector may already be longer and is never shrunk.
    const size_t classCount = static_cast<size_t>(highest) + 1;
    if (table.m_Classes.size() < classCount)
        table.m_Classes.resize(classCount);

    // Nearer ancestors merge first, so they win; Object's own record is never merged.
    for (ClassID classID = 0; classID < static_cast<ClassID>(classCount); ++classID)
    {
        if (GetRegisteredClass(classID) == nullptr)
            continue;
        MessageHandlerTable::ClassHandlers& record = table.m_Classes[classID];
        // Walks the whole chain for each class, so it does not matter whether a base was merged
        // before. LevelGameManager (3) comes before its base GameManager (9) and still receives
        // its handlers.
        for (ClassID ancestor = GetSuperClassID(classID); ancestor != 0; ancestor = GetSuperClassID(ancestor))
        {
            if (static_cast<size_t>(ancestor) >= table.m_Classes.size())
                continue;
            const MessageHandlerTable::ClassHandlers& inherited = table.m_Classes[ancestor];
            if (record.handlers.size() < inherited.handlers.size())
            {
                record.handlers.resize(inherited.handlers.size(), nullptr);
                record.parameterTypes.resize(inherited.handlers.size(), 0);
            }
            for (size_t messageID = 0; messageID < inherited.handlers.size(); ++messageID)
            {
                // Fills gaps only, so a class's own handler is kept. The parameter type travels
                // with its handler, because the check below compares the two as a pair.
                if (record.handlers[messageID] == nullptr && inherited.handlers[messageID] != nullptr)
                {
                    record.handlers[messageID] = inherited.handlers[messageID];
                    record.parameterTypes[messageID] = inherited.parameterTypes[messageID];
                }
            }
            // The generic handler and its canHandle are inherited together. An inherited
            // per-message handler still goes before a class's own generic one, since HandleMessage
            // looks at the per-message list first.
            if (record.genericHandler == nullptr)
            {
                record.genericHandler = inherited.genericHandler;
                record.canHandle = inherited.canHandle;
            }
        }
    }

    const size_t messageCount = table.m_Messages.size();
    table.m_ClassCount = classCount;
    // Rounds up to whole 64-bit words: 3 messages and 30 classes make 90 bits, and (90 + 63) / 64
    // gives 2 words.
    table.m_DispatchMatrix.assign((messageCount * classCount + 63) / 64, 0);
    for (size_t classID = 0; classID < classCount; ++classID)
    {
        const MessageHandlerTable::ClassHandlers& record = table.m_Classes[classID];
        for (size_t messageID = 0; messageID < messageCount; ++messageID)
        {
            const MessageIdentifier& message = table.m_Messages[messageID];
            const bool hasHandler = messageID < record.handlers.size() && record.handlers[messageID] != nullptr;
            const bool takes =
                hasHandler || (record.genericHandler != nullptr && (message.options & MessageIdentifier::kSendToScripts));
            if (!takes)
                continue;
            // A registered type of 0 means unchecked. On a mismatch the bit stays clear, so the
            // handler remains stored but the message is not sent to it.
            if (messageID < record.parameterTypes.size() && record.parameterTypes[messageID] != 0 &&
                record.parameterTypes[messageID] != message.parameterType)
            {
                LogError(FormatString("The message: %s in the class with classID: %d uses a parameter type that is "
                                      "different from the message's parameter type: %d != %d.",
                                      message.messageName, static_cast<int>(classID),
                                      record.parameterTypes[messageID], message.parameterType));
                continue;
            }
            // Each message has a row of classCount bits; HasHandler and SetHandlerEnabled must use
            // the same formula. With 30 classes, message 2 and class 7 give bit 67, which is word
            // 1, bit 3.
            const size_t bit = classID + messageID * classCount;
            table.m_DispatchMatrix[bit >> 6] |= uint64_t(1) << (bit & 63);
        }
    }
}

// Changes the bit of this one class id; derived classes have bits of their own and need their own
// calls. Ids out of range are ignored, as is every call before the table is built, when
// m_ClassCount is 0. Resuming looks for a per-message handler, own or inherited; a generic one
// does not count.
void MessageHandlerTable::SetHandlerEnabled(ClassID classID, int messageID, bool enabled)
{
    if (classID < 0 || static_cast<size_t>(classID) >= m_ClassCount || messageID < 0 ||
        static_cast<size_t>(messageID) >= m_Messages.size())
        return;
    const ClassHandlers& record = m_Classes[classID];
    const bool hasHandler = static_cast<size_t>(messageID) < record.handlers.size() && record.handlers[messageID] != nullptr;
    const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount;
    if (enabled && hasHandler)
        m_DispatchMatrix[bit >> 6] |= uint64_t(1) << (bit & 63);
    else if (!enabled)
        m_DispatchMatrix[bit >> 6] &= ~(uint64_t(1) << (bit & 63));
}

void SendMessageToObject(Object* object, const MessageIdentifier& message, MessageData& data)
{
    const MessageHandlerTable& table = GetMessageHandlerTable();
    const ClassID classID = object->GetClassID();
    // HasHandler checks no ranges, so this test keeps it from indexing outside the matrix. A
    // message without an id, or one sent before the table is built, is dropped silently.
    if (message.messageID < 0 || static_cast<size_t>(classID) >= table.GetClassCount())
        return;
    if (table.HasHandler(classID, message.messageID))
        table.HandleMessage(object, classID, message.messageID, data);
}
