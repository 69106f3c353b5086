#pragma once
// The scripts' variables: a value kept in the preference store and a value
// for the current run only, typed as boolean, number or text.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ZNT::Ads::RemoteControl {

// A value as a script sees it: nil, boolean, number or string.
using LuaAny = std::variant<std::monostate, bool, double, std::string>;

enum class LuaKind { Bool, Number, String };
const char* TypeId(LuaKind kind);
std::optional<LuaKind> KindFromTypeId(std::string_view typeId);

// Numbers as stored: the shortest text that reads back as the same number
// (an exponent where one is shorter), point as decimal separator.
std::string FormatNumber(double value);
// White space around, a leading or trailing sign, a decimal point, group
// separators and an exponent are accepted; nullopt for anything else.
std::optional<double> ParseNumber(std::string_view text);

class ILuaValue {
 public:
  virtual ~ILuaValue() = default;
  virtual LuaKind Kind() const = 0;
  virtual LuaAny PrefsValue() const = 0;
  // Converts first; false (nothing changed) when the value does not convert.
  virtual bool SetPrefsValue(const LuaAny& value) = 0;
  virtual LuaAny SessionOnlyValue() const = 0;
  virtual bool SetSessionOnlyValue(const LuaAny& value) = 0;
};

template <class T>
class LuaValue : public ILuaValue {
 public:
  explicit LuaValue(std::string key) : prefsKey(std::move(key)) {}

  const T& Prefs() const { return prefsValue; }
  // Stores the value and writes it to the preference store at once.
  void SetPrefs(T value) {
    prefsValue = std::move(value);
    Serialize();
  }

  LuaAny PrefsValue() const override { return ToAny(prefsValue); }
  bool SetPrefsValue(const LuaAny& value) override {
    auto converted = Converter(value);
    if (!converted) return false;
    SetPrefs(std::move(*converted));
    return true;
  }
  bool SetSessionOnlyValue(const LuaAny& value) override {
    auto converted = Converter(value);
    if (!converted) return false;
    SessionOnly = std::move(*converted);
    return true;
  }

  virtual std::optional<T> Converter(const LuaAny& value) const = 0;

 protected:
  virtual void Serialize() const = 0;
  virtual void Deserialize() = 0;
  static LuaAny ToAny(const T& v) { return LuaAny(v); }

  std::string prefsKey;
  T prefsValue{};

 public:
  T SessionOnly{};
};

class LuaBool : public LuaValue<bool> {
 public:
  explicit LuaBool(std::string key) : LuaValue(std::move(key)) { Deserialize(); }
  LuaKind Kind() const override { return LuaKind::Bool; }
  LuaAny SessionOnlyValue() const override { return SessionOnly; }
  std::optional<bool> Converter(const LuaAny& value) const override;

 protected:
  void Serialize() const override;
  void Deserialize() override;
};

class LuaNumber : public LuaValue<double> {
 public:
  explicit LuaNumber(std::string key) : LuaValue(std::move(key)) { Deserialize(); }
  LuaKind Kind() const override { return LuaKind::Number; }
  LuaAny SessionOnlyValue() const override { return SessionOnly; }
  std::optional<double> Converter(const LuaAny& value) const override;

 protected:
  void Serialize() const override;
  void Deserialize() override;
};

// A text never set for the run reads as nil there.
class LuaString : public ILuaValue {
 public:
  explicit LuaString(std::string key);
  LuaKind Kind() const override { return LuaKind::String; }
  const std::string& Prefs() const { return prefsValue; }
  void SetPrefs(std::string value);
  LuaAny PrefsValue() const override { return prefsValue; }
  bool SetPrefsValue(const LuaAny& value) override;
  LuaAny SessionOnlyValue() const override;
  bool SetSessionOnlyValue(const LuaAny& value) override;
  static std::optional<std::string> Converter(const LuaAny& value);

  std::optional<std::string> SessionOnly;

 private:
  std::string prefsKey;
  std::string prefsValue;
};

}  // namespace ZNT::Ads::RemoteControl
