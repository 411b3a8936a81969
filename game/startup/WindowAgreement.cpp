/*
 * Connects whichever buttons are set to their handlers on Awake; OK runs the caller's callback
 * first and closes the window afterwards.
 */
#include "game/startup/WindowAgreement.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/startup/LevelAgreementUi.h"

#include <exception>

ENG_REGISTER_COMPONENT(ZK_WindowAgreement);

void ZK_WindowAgreement::Reflect(eng::Fields& fields) {
  fields.Field("_okButton", _okButton);
  fields.Field("_privacyButton", _privacyButton);
  fields.Field("_termsButton", _termsButton);
}

void ZK_WindowAgreement::Awake() {
  ZK_WindowBase::Awake();
  // The handler reads _onClick at the moment of the click, so Init may be called before or after
  // Awake.
  if (_okButton)
    _okButton->OnClick().Add([this] { OnClick(); });
  if (_privacyButton)
    _privacyButton->OnClick().Add([this] { OnClickPP(); });
  if (_termsButton)
    _termsButton->OnClick().Add([this] { OnClickUA(); });
}

void ZK_WindowAgreement::Init(std::function<void()> onClick) { _onClick = std::move(onClick); }

void ZK_WindowAgreement::OnClick() {
  // The second catch takes throws not derived from std::exception, so Close is reached for those
  // too.
  try {
    if (_onClick)
      _onClick();
  } catch (const std::exception& error) {
    eng::Log::Error("agreement window: {}", error.what());
  } catch (...) {
    eng::Log::Error("agreement window: unknown exception");
  }
  Close();
}

void ZK_WindowAgreement::OnClickPP() { LevelAgreementUi::OpenPrivacyPolicy(); }
void ZK_WindowAgreement::OnClickUA() { LevelAgreementUi::OpenPrivacyPolicy(); }
