#include "platform/qt/preferences_fields.h"

namespace tambril::qt {

std::span<const SwitchField> switchFields() {
  static constexpr SwitchField kFields[] = {
      {"saveParametersOnClose", "閉じるボタンでウィンドウを閉じるときも para.ini に保存する(&S)",
       &Preferences::saveParametersOnClose},
      {"copyCheck", "受信後に照合(&K)", &Preferences::copyCheck},
      {"hideTextWhilePlaying", "再生中は文字を隠す(&H)", &Preferences::hideTextWhilePlaying},
      {"keepTextAfterRun", "再生後も文字を残す(&X)", &Preferences::keepTextAfterRun},
      {"romajiKana", "かなをローマ字でも入力できる(&J)", &Preferences::romajiKana},
  };
  return kFields;
}

}  // namespace tambril::qt
