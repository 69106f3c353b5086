/*
 * Keeps a process-wide table of Java class definitions and runs static calls against it. Looking
 * up a class installs the plug-ins on first use, and JavaObject and JavaClass both check their
 * class name through that lookup when constructed. A static call is recorded first, then matched
 * against the declared parameter types, then offered to the fault hook, and only then passed to
 * the method body. Calls and the fault hook are reset with each engine, while class definitions
 * stay for the whole process.
 */
#include "platform/android/JavaBridge.h"

#include <algorithm>

#include "platform/android/NotificationPlugin.h"
#include "platform/engine/Engine.h"

namespace android {
namespace {

struct Vm {
  std::map<std::string, JavaClassDef> classes;
  std::vector<JavaCall> calls;
  testing::CallFault fault;
};

Vm& TheVm() {
  static Vm vm;
  return vm;
}

// The plug-ins a device has installed, there before the first class lookup.
void EnsurePluginsInstalled() {
  static bool installed = false;
  if (installed) return;
  // Set before Install, so a class lookup made during installation would return at the check above
  // instead of recursing.
  installed = true;
  NotificationPlugin::Install();
}

// The calls and faults of one run start clean with every engine.
const bool kResetPerRun = (engine::Engine::OnCreated([] {
                             // The classes are left alone on purpose: plug-ins are installed once
                             // per process, so clearing them here would leave later runs without
                             // any.
                             TheVm().calls.clear();
                             TheVm().fault = nullptr;
                           }),
                           true);

JavaValue DefaultOf(JavaType type) {
  switch (type) {
    case JavaType::Boolean: return false;
    case JavaType::Int: return int32_t{0};
    case JavaType::Long: return int64_t{0};
    case JavaType::String: return JavaString();
    case JavaType::Object: return std::shared_ptr<JavaObject>();
  }
  return false;
}

// A record argument as it was at the call, so later changes to it do not
// rewrite what was recorded.
JavaValue Snapshot(const JavaValue& v) {
  // The copy is one level deep; a record held in a field of this one would still be shared. A null
  // record has nothing to copy and is passed on as it is.
  if (auto* obj = std::get_if<std::shared_ptr<JavaObject>>(&v); obj && *obj)
    return std::make_shared<JavaObject>(**obj);
  return v;
}

}  // namespace

const char* JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Boolean: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Long: return "long";
    case JavaType::String: return "String";
    case JavaType::Object: return "Object";
  }
  return "?";
}

JavaType TypeOf(const JavaValue& value) {
  // The numbers are positions in the JavaValue variant, so reordering its alternatives means
  // changing this switch too.
  switch (value.index()) {
    case 0: return JavaType::Boolean;
    case 1: return JavaType::Int;
    case 2: return JavaType::Long;
    case 3: return JavaType::String;
    default: return JavaType::Object;
  }
}

JavaObject::JavaObject(const std::string& className) : className_(className) {
  const JavaClassDef* def = JavaVm::Find(className);
  if (!def) throw JavaException("java.lang.ClassNotFoundException: " + className);
  if (!def->constructible) throw JavaException("java.lang.NoSuchMethodException: " + className + ".<init>()");
  for (const JavaField& f : def->fields) fields_.emplace_back(f.name, DefaultOf(f.type));
}

void JavaObject::SetValue(const std::string& field, JavaValue value) {
  const JavaClassDef* def = JavaVm::Find(className_);
  auto declared = std::find_if(def->fields.begin(), def->fields.end(), [&](const JavaField& f) {
    return f.name == field;
  });
  // The type must match exactly, with no widening: an int32_t given to a Long field throws, as
  // does an unknown name.
  if (declared == def->fields.end() || declared->type != TypeOf(value))
    throw JavaException("java.lang.NoSuchFieldError: no field " + field + " of type " + JavaTypeName(TypeOf(value)) +
                        " in " + className_);
  for (auto& [name, v] : fields_)
    if (name == field) v = std::move(value);
}

const JavaValue& JavaObject::Get(const std::string& field) const {
  for (const auto& [name, v] : fields_)
    if (name == field) return v;
  throw JavaException("java.lang.NoSuchFieldError: " + field + " in " + className_);
}

JavaClass::JavaClass(const std::string& name) : name_(name) {
  if (!JavaVm::Find(name)) throw JavaException("java.lang.ClassNotFoundException: " + name);
}

std::optional<JavaValue> JavaClass::CallStaticValues(const std::string& method, std::vector<JavaValue> args) const {
  Vm& vm = TheVm();
  JavaCall call{name_, method, {}};
  for (const JavaValue& a : args) call.args.push_back(Snapshot(a));
  // Recorded before any check, so calls that fail below are listed as well.
  vm.calls.push_back(std::move(call));

  const JavaClassDef* def = JavaVm::Find(name_);
  auto m = def->statics.find(method);
  bool matches = m != def->statics.end() && m->second.parameters.size() == args.size();
  // Types are compared one by one without conversion; a null record still counts as Object, so the
  // method body has to deal with it.
  for (size_t i = 0; matches && i < args.size(); ++i) matches = m->second.parameters[i] == TypeOf(args[i]);
  if (!matches) throw JavaException("java.lang.NoSuchMethodError: " + name_ + "." + method);
  if (vm.fault)
    if (std::optional<std::string> message = vm.fault(name_, method)) throw JavaException(*message);
  // The body receives the caller's own records, not the snapshots made for the call list.
  return m->second.body(args);
}

void JavaVm::Define(JavaClassDef def) {
  std::string name = def.name;
  TheVm().classes[name] = std::move(def);
}

const JavaClassDef* JavaVm::Find(const std::string& name) {
  EnsurePluginsInstalled();
  auto it = TheVm().classes.find(name);
  // Map entries do not move when others are added, so the pointer stays usable after later
  // definitions; redefining the same name changes what it points to.
  return it == TheVm().classes.end() ? nullptr : &it->second;
}

const std::vector<JavaCall>& JavaVm::Calls() { return TheVm().calls; }

std::vector<JavaCall> JavaVm::CallsTo(const std::string& className) {
  std::vector<JavaCall> out;
  for (const JavaCall& c : TheVm().calls)
    if (c.className == className) out.push_back(c);
  return out;
}

void JavaVm::ClearCalls() { TheVm().calls.clear(); }

namespace testing {
void SetCallFault(CallFault fault) { TheVm().fault = std::move(fault); }
}  // namespace testing

}  // namespace android
