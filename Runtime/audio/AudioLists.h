// The audio manager's intrusive lists: each entry is a link embedded in its object, so joining,
// leaving and moving between lists allocate nothing. A link knows its list; unlinking a link that
// is in no list does nothing. Walks fetch the next link before visiting an entry, so the visited
// entry may leave its list.
#pragma once

template <class T>
class AudioList;

template <class T>
class AudioListNode
{
public:
    explicit AudioListNode(T* owner) : m_Owner(owner) {}
    ~AudioListNode() { RemoveFromList(); }
    AudioListNode(const AudioListNode&) = delete;
    AudioListNode& operator=(const AudioListNode&) = delete;

    T* GetOwner() const { return m_Owner; }
    bool IsInList() const { return m_List != nullptr; }
    AudioList<T>* GetList() const { return m_List; }
    AudioListNode* Next() const { return m_Next; }
    void RemoveFromList();

private:
    friend class AudioList<T>;
    T* m_Owner;
    AudioList<T>* m_List = nullptr;
    AudioListNode* m_Prev = nullptr;
    AudioListNode* m_Next = nullptr;
};

template <class T>
class AudioList
{
public:
    AudioList() = default;
    ~AudioList()
    {
        while (m_Head != nullptr)
            m_Head->RemoveFromList();
    }
    AudioList(const AudioList&) = delete;
    AudioList& operator=(const AudioList&) = delete;

    // Leaves its current list first.
    void PushBack(AudioListNode<T>& node)
    {
        node.RemoveFromList();
        node.m_List = this;
        node.m_Prev = m_Tail;
        if (m_Tail != nullptr)
            m_Tail->m_Next = &node;
        else
            m_Head = &node;
        m_Tail = &node;
        ++m_Size;
    }
    AudioListNode<T>* Front() const { return m_Head; }
    bool Empty() const { return m_Head == nullptr; }
    int Size() const { return m_Size; }

    template <class Visit>
    void ForEach(Visit visit)
    {
        for (AudioListNode<T>* node = m_Head; node != nullptr;)
        {
            AudioListNode<T>* next = node->m_Next;
            visit(*node->GetOwner());
            node = next;
        }
    }

private:
    friend class AudioListNode<T>;
    AudioListNode<T>* m_Head = nullptr;
    AudioListNode<T>* m_Tail = nullptr;
    int m_Size = 0;
};

template <class T>
void AudioListNode<T>::RemoveFromList()
{
    if (m_List == nullptr)
        return;
    if (m_Prev != nullptr)
        m_Prev->m_Next = m_Next;
    else
        m_List->m_Head = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Prev = m_Prev;
    else
        m_List->m_Tail = m_Prev;
    --m_List->m_Size;
    m_List = nullptr;
    m_Prev = m_Next = nullptr;
}
