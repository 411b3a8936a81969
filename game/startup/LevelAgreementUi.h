#pragma once

#include "engine/core/Component.h"

// The agreement panel: OK accepts and continues; the two links show the privacy policy.
class LevelAgreementUi : public eng::Component {
  ENG_TYPE(LevelAgreementUi)
public:
  void OnClickOk();
  void OnClickPP();
  void OnClickUA();

  // Opens the configured privacy-policy address; shared with the agreement window.
  static void OpenPrivacyPolicy();
};
