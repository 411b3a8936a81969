/*
 * Sends clicks on the button beside it to the agreement panel, with the authored _action choosing
 * the handler. Awake attaches the listener and Perform finds the panel when a click comes; with no
 * panel the click does nothing.
 */
#include "game/startup/AgreementButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/startup/LevelAgreementUi.h"

ENG_REGISTER_COMPONENT(AgreementButton);

void AgreementButton::Reflect(eng::Fields& fields) { fields.Field("_action", _action); }

void AgreementButton::Awake() {
  // Keeps a repeated Awake from adding a second listener, which would run each click twice. _bound
  // is set only after a button is found, so a failed attempt can be repeated.
  if (_bound)
    return;
  auto* button = Owner().GetComponent<eng::ui::Button>();
  if (!button) {
    eng::Log::Error("AgreementButton on \"{}\" has no Button beside it", Owner().Name());
    return;
  }
  _bound = true;
  button->OnClick().Add([this] { Perform(); });
}

void AgreementButton::Perform() const {
  // Looked up per click: the panel belongs to the scene and this button may outlive a reload.
  auto* panel = eng::Engine::FindObjectOfType<LevelAgreementUi>();
  if (!panel)
    return;
  switch (_action) {
  case Action::Ok:
    panel->OnClickOk();
    break;
  case Action::PrivacyPolicy:
    panel->OnClickPP();
    break;
  case Action::TermsOfUse:
    panel->OnClickUA();
    break;
  }
}
