#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <string>
#include <type_traits>

namespace tavex {

// The per-user settings store of application "Tavex" (sections "Preference",
// "Settings", "Formula"), an ini file in the user's configuration folder.
// Tests point it elsewhere with QSettings::setPath.
std::unique_ptr<QSettings> OpenSettingsStore();

// One typed key of the settings store, declared beside the code that uses it:
//   Setting<bool> names{"Preference", "Names", true};
// Values are kept as text: Booleans as "True" and "False", numbers in plain
// decimal. Reading returns the fallback when the key is missing or unreadable.
template <typename T>
class Setting {
 public:
  Setting(const char* section, const char* key, T fallback)
      : path_(QString("%1/%2").arg(section, key)), fallback_(std::move(fallback)) {}

  T get() const {
    const auto store = OpenSettingsStore();
    if (!store->contains(path_)) return fallback_;
    const QString text = store->value(path_).toString();
    if constexpr (std::is_same_v<T, bool>) {
      if (text.compare("True", Qt::CaseInsensitive) == 0 || text == "-1" || text == "1")
        return true;
      if (text.compare("False", Qt::CaseInsensitive) == 0 || text == "0") return false;
      return fallback_;
    } else if constexpr (std::is_integral_v<T>) {
      bool ok = false;
      const long long value = text.trimmed().toLongLong(&ok);
      return ok ? static_cast<T>(value) : fallback_;
    } else if constexpr (std::is_floating_point_v<T>) {
      bool ok = false;
      const double value = text.trimmed().toDouble(&ok);
      return ok ? static_cast<T>(value) : fallback_;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return text.toStdString();
    } else {
      return text;
    }
  }

  void set(const T& value) const {
    const auto store = OpenSettingsStore();
    if constexpr (std::is_same_v<T, bool>) {
      store->setValue(path_, value ? "True" : "False");
    } else if constexpr (std::is_arithmetic_v<T>) {
      store->setValue(path_, QString::number(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
      store->setValue(path_, QString::fromStdString(value));
    } else {
      store->setValue(path_, value);
    }
    store->sync();
  }

  bool exists() const { return OpenSettingsStore()->contains(path_); }

 private:
  QString path_;
  T fallback_;
};

}  // namespace tavex
