#pragma once
// Stand-in for the engine's Java bridge: class handles by name, static calls
// by method name with typed arguments, and records made with their
// no-argument constructor and filled field by field with Java types.
//
// Behind it sit the device's installed plug-ins (JavaVm::Define). As on a
// phone, what goes wrong on the Java side (a class or method that does not
// exist, a field of another type, a plug-in that fails) reaches the caller as
// a JavaException; the bridge itself reports nothing.
//
// Every static call is recorded, arguments copied as they were at the call,
// so tests read what reached the Java side.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace android {

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class JavaType { Boolean, Int, Long, String, Object };
const char* JavaTypeName(JavaType type);

// A java.lang.String: text, or null.
struct JavaString {
  std::optional<std::string> text;
  JavaString() = default;
  explicit JavaString(std::string s) : text(std::move(s)) {}
  explicit JavaString(std::optional<std::string> s) : text(std::move(s)) {}
  bool isNull() const { return !text.has_value(); }
  bool operator==(const JavaString&) const = default;
};

class JavaObject;
using JavaValue = std::variant<bool, int32_t, int64_t, JavaString, std::shared_ptr<JavaObject>>;
JavaType TypeOf(const JavaValue& value);

// Conversions of C++ arguments; a C string would silently become a boolean,
// so it is refused at compile time.
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(int32_t v) { return v; }
inline JavaValue ToJava(int64_t v) { return v; }
inline JavaValue ToJava(JavaString v) { return v; }
inline JavaValue ToJava(const std::string& v) { return JavaString(v); }
inline JavaValue ToJava(std::shared_ptr<JavaObject> v) { return v; }
JavaValue ToJava(const char*) = delete;

struct JavaField {
  std::string name;
  JavaType type;
};

struct JavaMethod {
  std::vector<JavaType> parameters;
  std::optional<JavaType> returns;  // none: void
  std::function<std::optional<JavaValue>(const std::vector<JavaValue>& args)> body;
};

struct JavaClassDef {
  std::string name;
  // A record class: made by its no-argument constructor, these fields in order.
  bool constructible = false;
  std::vector<JavaField> fields;
  std::map<std::string, JavaMethod> statics;
};

// A record on the Java side. Its fields start at Java's defaults (false, 0,
// null) and keep the class's declaration order.
class JavaObject {
 public:
  // Throws when the class is unknown or has no public no-argument constructor.
  explicit JavaObject(const std::string& className);

  const std::string& className() const { return className_; }
  void Set(const std::string& field, bool v) { SetValue(field, v); }
  void Set(const std::string& field, int32_t v) { SetValue(field, v); }
  void Set(const std::string& field, int64_t v) { SetValue(field, v); }
  void Set(const std::string& field, JavaString v) { SetValue(field, std::move(v)); }
  void Set(const std::string& field, const std::string& v) { SetValue(field, JavaString(v)); }
  void Set(const std::string& field, const char*) = delete;
  // Throws when the class has no field of that name and type.
  void SetValue(const std::string& field, JavaValue value);
  // Throws when the class has no such field.
  const JavaValue& Get(const std::string& field) const;
  const std::vector<std::pair<std::string, JavaValue>>& fields() const { return fields_; }

 private:
  std::string className_;
  std::vector<std::pair<std::string, JavaValue>> fields_;
};

// A handle to a Java class.
class JavaClass {
 public:
  // Throws when no such class is installed.
  explicit JavaClass(const std::string& name);
  const std::string& name() const { return name_; }

  // Throws when the method does not exist with these parameter types, or when
  // the plug-in fails.
  std::optional<JavaValue> CallStaticValues(const std::string& method, std::vector<JavaValue> args) const;

  template <class... A>
  void CallStatic(const std::string& method, A&&... args) const {
    CallStaticValues(method, {ToJava(std::forward<A>(args))...});
  }
  template <class R, class... A>
  R CallStaticResult(const std::string& method, A&&... args) const {
    std::optional<JavaValue> r = CallStaticValues(method, {ToJava(std::forward<A>(args))...});
    if (!r || !std::holds_alternative<R>(*r))
      throw JavaException("java.lang.NoSuchMethodError: " + name_ + "." + method + " returns another type");
    return std::get<R>(*r);
  }

 private:
  std::string name_;
};

struct JavaCall {
  std::string className;
  std::string method;
  std::vector<JavaValue> args;  // records copied as they were at the call
};

class JavaVm {
 public:
  // Installs (or replaces) a class.
  static void Define(JavaClassDef def);
  static const JavaClassDef* Find(const std::string& name);

  // Every static call of this run, oldest first (failed ones included).
  static const std::vector<JavaCall>& Calls();
  static std::vector<JavaCall> CallsTo(const std::string& className);
  static void ClearCalls();
};

namespace testing {
// Called before each static call; a message makes that call fail with it, as
// a Java exception thrown by the plug-in. nullptr: no faults.
using CallFault = std::function<std::optional<std::string>(const std::string& className, const std::string& method)>;
void SetCallFault(CallFault fault);
}  // namespace testing

}  // namespace android
