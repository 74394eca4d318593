#include "platform/qt/preferences_fields.h"

namespace tambril::qt {

std::span<const SwitchField> switchFields() {
  static constexpr SwitchField kFields[] = {
      {"saveParametersOnClose", "閉じるボタンでウィンドウを閉じるときも para.ini に保存する(&S)",
       &Preferences::saveParametersOnClose},
  };
  return kFields;
}

}  // namespace tambril::qt
