#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

// A button of the agreement screen: on creation it hands its clicks to the screen's agreement
// panel (LevelAgreementUi), so the scene file says which button does what without any code.
class AgreementButton : public eng::Component {
  ENG_TYPE(AgreementButton)
public:
  // What a click does.
  enum class Action { Ok = 0, PrivacyPolicy = 1, TermsOfUse = 2 };

  void Reflect(eng::Fields& fields) override;
  // Listens to the button beside it; the panel is looked up per click, wherever it sits.
  void Awake() override;

private:
  void Perform() const;

  Action _action = Action::Ok; // "_action": 0 OK, 1 privacy policy, 2 terms of use
  bool _bound = false;         // the click listener is in place
};

// Authored data may name the value.
ENG_ENUM_NAMES(AgreementButton::Action, Ok, PrivacyPolicy, TermsOfUse);
