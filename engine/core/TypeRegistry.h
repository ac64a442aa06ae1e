#pragma once
// Calls by name and fields by name. Each class registers, in one place in its source file, the
// methods that can be called by name (bus messages, invokes, button handlers bound in templates)
// and its serialised fields. One registry serves messages, Invoke, template binding, level extra
// data and cloning.
//
//   class Door : public MonoBehaviour {
//       PR_TYPE(Door, MonoBehaviour)
//   public:
//       void Open();
//       float width() const;
//       void set_width(float w);   // resizes the frame too
//   private:
//       float speed_ = 1;
//   };
//   // Door.cpp (a file registering fields includes engine/core/FieldCodec.h)
//   PR_REGISTER(Door) {
//       type.Method("Open", &Door::Open);
//       type.Field("speed", &Door::speed_);                          // private fields too
//       type.Property("width", &Door::width, &Door::set_width);     // through the accessors
//   }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"
#include "engine/core/Object.h"
#include "engine/core/Variant.h"

namespace engine {

class Component;
class GameObject;
class Routine;

// Which per-frame callbacks a component class overrides; the world keeps only those components
// in its per-frame lists.
enum CallbackMask : uint32_t {
    kCallsUpdate = 1u << 0,
    kCallsLateUpdate = 1u << 1,
    kCallsFixedUpdate = 1u << 2,
};

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Object*, const Variant&)> invoke;
};

struct FieldInfo {
    std::string name;
    std::function<void(Object*, const nlohmann::json&, FieldReadContext&)> read;
    std::function<nlohmann::json(const Object*, FieldWriteContext&)> write;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }          // "Widget"
    const std::string& fullName() const { return fullName_; }  // "Orvix.Widget.Widget"
    const TypeInfo* base() const { return base_; }
    uint32_t callbackMask() const { return callbackMask_; }
    bool IsComponent() const { return isComponent_; }
    bool CanCreate() const { return static_cast<bool>(create_); }
    Component* Create() const { return create_ ? create_() : nullptr; }

    // This type or one of its bases.
    bool IsA(const TypeInfo& other) const;
    // Searches this type, then its bases.
    const MethodInfo* FindMethod(const std::string& name) const;
    const FieldInfo* FindField(const std::string& name) const;
    // Own and inherited fields, bases first.
    std::vector<const FieldInfo*> AllFields() const;

    static const TypeInfo* Find(const std::string& name);  // short or full name
    static std::vector<const TypeInfo*> All();

    // Used by TypeBuilder.
    TypeInfo(std::string fullName, const TypeInfo* base);
    void AddMethod(MethodInfo m) { methods_[m.name] = std::move(m); }
    void AddField(FieldInfo f) { fields_.push_back(std::move(f)); }
    void SetFactory(std::function<Component*()> f) { create_ = std::move(f); }
    void SetCallbackMask(uint32_t m) { callbackMask_ = m; }
    void SetIsComponent(bool c) { isComponent_ = c; }
    static void Register(TypeInfo* info);

private:
    std::string name_, fullName_;
    const TypeInfo* base_ = nullptr;
    uint32_t callbackMask_ = 0;
    bool isComponent_ = false;
    std::function<Component*()> create_;
    std::unordered_map<std::string, MethodInfo> methods_;
    std::vector<FieldInfo> fields_;
};

// Converts a message argument to a method's parameter type.
template <class A>
struct ArgumentFrom {
    using Plain = std::remove_cvref_t<A>;
    static Plain Get(const Variant& v) {
        if constexpr (std::is_same_v<Plain, Variant>) return v;
        else if constexpr (std::is_same_v<Plain, int>) return v.AsInt();
        else if constexpr (std::is_enum_v<Plain>) return static_cast<Plain>(v.AsInt());
        else if constexpr (std::is_same_v<Plain, float>) return v.AsFloat();
        else if constexpr (std::is_same_v<Plain, double>) return v.AsFloat();
        else if constexpr (std::is_same_v<Plain, bool>) return v.AsBool();
        else if constexpr (std::is_same_v<Plain, std::string>) return v.AsString();
        else if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<Object, std::remove_pointer_t<Plain>>)
            return dynamic_cast<Plain>(v.AsObject());
        else if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<Payload, std::remove_pointer_t<Plain>>)
            return dynamic_cast<Plain>(v.AsPayload());
        else static_assert(sizeof(Plain) == 0, "unsupported argument type for a method called by name");
    }
};

void StartRoutineForComponent(Object* owner, Routine&& routine);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Registers a method callable by name. A method returning a routine is started as one.
    template <class C, class R>
    void Method(const std::string& name, R (C::*fn)()) {
        info_.AddMethod({name, false, [fn](Object* o, const Variant&) {
                             if constexpr (std::is_same_v<R, Routine>) StartRoutineForComponent(o, (static_cast<T*>(o)->*fn)());
                             else (void)(static_cast<T*>(o)->*fn)();
                         }});
    }
    template <class C, class R, class A>
    void Method(const std::string& name, R (C::*fn)(A)) {
        info_.AddMethod({name, true, [fn](Object* o, const Variant& v) {
                             if constexpr (std::is_same_v<R, Routine>)
                                 StartRoutineForComponent(o, (static_cast<T*>(o)->*fn)(ArgumentFrom<A>::Get(v)));
                             else (void)(static_cast<T*>(o)->*fn)(ArgumentFrom<A>::Get(v));
                         }});
    }

    // Registers a serialised field.
    template <class C, class M>
    void Field(const std::string& name, M C::*member) {
        info_.AddField({name,
                        [member](Object* o, const nlohmann::json& j, FieldReadContext& ctx) {
                            FieldCodec<M>::Read(j, static_cast<T*>(o)->*member, ctx);
                        },
                        [member](const Object* o, FieldWriteContext& ctx) {
                            return FieldCodec<M>::Write(static_cast<const T*>(o)->*member, ctx);
                        }});
    }
    // A field read and written through accessors (for properties with side effects): a getter
    // and a setter as member functions, or as callables taking the object. The C++ names of the
    // accessors need not match the saved name.
    //   type.Property("speed", &Door::speed, &Door::set_speed);
    //   type.Property<bool>("isTrigger", [](const Collider& c) { return c.isTrigger(); },
    //                       [](Collider& c, bool v) { c.set_isTrigger(v); });
    template <class C, class G, class S>
    void Property(const std::string& name, G (C::*get)() const, void (C::*set)(S)) {
        Property<std::remove_cvref_t<G>>(name, get, set);
    }
    template <class V, class Get, class Set>
    void Property(const std::string& name, Get get, Set set) {
        info_.AddField({name,
                        [get, set](Object* o, const nlohmann::json& j, FieldReadContext& ctx) {
                            // Start from the current value: a value the codec refuses leaves it as it was.
                            T& self = *static_cast<T*>(o);
                            V v = std::invoke(get, std::as_const(self));
                            FieldCodec<V>::Read(j, v, ctx);
                            std::invoke(set, self, v);
                        },
                        [get](const Object* o, FieldWriteContext& ctx) {
                            return FieldCodec<V>::Write(std::invoke(get, *static_cast<const T*>(o)), ctx);
                        }});
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

namespace detail {
std::string ShortTypeName(const std::string& qualified);
std::string DottedTypeName(const std::string& qualified);
uint32_t ComputeCallbackMask(bool update, bool lateUpdate, bool fixedUpdate);
}  // namespace detail

}  // namespace engine

// Inside a class body: declares the type hooks. Leaves the class in `public:`. RegisterMembers is
// a member, so the registration body reaches private fields and accessors.
#define PR_TYPE(Class, BaseClass)                                              \
public:                                                                        \
    using Base = BaseClass;                                                    \
    using TypeSelf = Class; /* this class has a type record of its own */     \
    static const ::engine::TypeInfo& StaticType();                             \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
    static void RegisterMembers(::engine::TypeBuilder<Class>& type);           \
                                                                               \
public:

// In the class's source file, at namespace scope of the class (use the qualified name when the
// class lives in a namespace): builds the type record, registers it at start-up, and opens the
// body of Class::RegisterMembers. The counter names each registration apart even when a batch
// build compiles several sources as one.
#define PR_REGISTER(Class) PR_REGISTER_IMPL(Class, PR_CONCAT(pr_reg_, __COUNTER__))
#define PR_CONCAT_INNER(a, b) a##b
#define PR_CONCAT(a, b) PR_CONCAT_INNER(a, b)
#define PR_REGISTER_IMPL(Class, Id)                                                                    \
    const ::engine::TypeInfo& Class::StaticType() {                                                    \
        static ::engine::TypeInfo* info = ::engine::BuildTypeInfo<Class>(#Class, &Class::RegisterMembers); \
        return *info;                                                                                  \
    }                                                                                                  \
    [[maybe_unused]] static const bool PR_CONCAT(Id, _done) = (Class::StaticType(), true);             \
    void Class::RegisterMembers([[maybe_unused]] ::engine::TypeBuilder<Class> & type)
