// The message handler table: message ids by name, each class's handler per message
// (inherited from its bases) or its generic handler, and the (message, class) bit
// matrix that tells in one test whether objects of a class take a message.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/objects/Object.h"

// What a message carries: its parameter type and a value, pointer or record pointer.
struct MessageData
{
    int32_t type = 0;
    uint64_t data = 0;
};

using MessageHandlerFunction = void (*)(Object* receiver, int messageID, MessageData& data);
using CanHandleMessageCallback = bool (*)(Object* receiver, int messageID, MessageData& data);

class MessageHandlerTable
{
public:
    struct ClassHandlers
    {
        std::vector<MessageHandlerFunction> handlers; // by message id
        std::vector<int32_t> parameterTypes;          // the type each handler was registered with
        MessageHandlerFunction genericHandler = nullptr;
        CanHandleMessageCallback canHandle = nullptr;
    };

    // Whether objects of the class take the message: one bit test.
    bool HasHandler(ClassID classID, int messageID) const
    {
        const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount;
        return (m_DispatchMatrix[bit >> 6] >> (bit & 63)) & 1;
    }
    // Stops (false) or resumes delivering a message to a class that handles it, without
    // touching its handler: a module that moves many objects at once silences the
    // notification for a while. Resuming never turns on a message the class lacks.
    void SetHandlerEnabled(ClassID classID, int messageID, bool enabled);
    // Calls the class's handler for the message, or its generic handler.
    void HandleMessage(Object* receiver, ClassID classID, int messageID, MessageData& data) const;

    size_t GetClassCount() const { return m_ClassCount; }
    int GetMessageCount() const { return static_cast<int>(m_Messages.size()); }
    const MessageIdentifier& GetMessage(int messageID) const { return m_Messages[messageID]; }
    int MessageNameToID(const std::string& name) const;
    const ClassHandlers* GetClassHandlers(ClassID classID) const;

private:
    friend void InitializeMessageIdentifiers();
    friend void RegisterMessageHandler(ClassID, const MessageIdentifier&, MessageHandlerFunction, int32_t);
    friend void RegisterAllMessagesHandler(ClassID, MessageHandlerFunction, CanHandleMessageCallback);
    friend void BuildMessageHandlerTable();

    ClassHandlers& ClassRecordFor(ClassID classID);

    std::vector<MessageIdentifier> m_Messages; // by id
    std::map<std::string, int> m_MessageIDs;
    std::vector<ClassHandlers> m_Classes;
    ClassID m_HighestComponentClassID = -1;
    std::vector<uint64_t> m_DispatchMatrix;
    size_t m_ClassCount = 0;
};

MessageHandlerTable& GetMessageHandlerTable();

// Gives every identifier without the not-in-table option its id, in name order.
void InitializeMessageIdentifiers();
// A class id outside 0 to 235, or a message without an id, is logged and registers nothing.
void RegisterMessageHandler(ClassID classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                            int32_t parameterType);
void RegisterAllMessagesHandler(ClassID classID, MessageHandlerFunction genericHandler,
                                CanHandleMessageCallback canHandle);
// Merges inherited handlers and builds the dispatch matrix; sending works after this.
void BuildMessageHandlerTable();

// Sends to one object when its class takes the message.
void SendMessageToObject(Object* object, const MessageIdentifier& message, MessageData& data);
