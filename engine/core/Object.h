#pragma once
// Base of every engine object (game objects, components). Each live object has a slot in a
// generation-checked table, so weak handles (`Handle<T>`) notice when it has been destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

namespace engine {

class TypeInfo;

struct ObjectId {
    uint32_t index = 0;  // 0 is never used: a default id is null
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void set_name(const std::string& n) { name_ = n; }

    ObjectId id() const { return id_; }
    int GetInstanceID() const { return static_cast<int>(id_.index); }
    // Marked at Destroy() time; the object itself goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    virtual const TypeInfo& GetType() const;
    static const TypeInfo& StaticType();

    // Resolves an id to its live object, nullptr once it was destroyed.
    static Object* Resolve(ObjectId id);


protected:
    std::string name_;

private:
    friend class World;
    friend class GameObject;
    ObjectId id_;
    bool destroyRequested_ = false;
};

// A weak, generation-checked reference to an object. Compares equal to nullptr once the object
// has been destroyed: after DestroyImmediate at once, after Destroy at the end of the frame,
// as the game's code expects. Copyable and cheap; never keeps the object alive.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : id_(other.id()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    ObjectId id() const { return id_; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    ObjectId id_;
};

// Removes, in place, every handle whose object is gone, keeping the order of the rest.
template <class T>
void RemoveDeadHandles(std::vector<Handle<T>>& list) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace engine
