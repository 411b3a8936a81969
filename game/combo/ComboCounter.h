#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

// The run's combo: how many bounces the arrow has chained in the loaded scene, and off what. Every
// bouncer reports here; the label, the effects and the sounds listen to ComboIncreased.
class ZK_ComboCounter : public eng::Component {
  ENG_TYPE(ZK_ComboCounter)
public:
  // What the arrow bounced off. The numbers are stored in data; never reorder.
  enum class BounceSender {
    Slime = 0,
    Balloon = 1,
    Train = 2,
    Portal = 3,
    Bomb = 4,
    Mashroom = 5,
    Mimik = 6,
    Satellite = 7,
    Monster = 8
  };
  // The tiers the label, the effects and the shouts change at.
  enum class ComboStep { Shout = 0, Static = 1, Fire = 2, Gold = 3, Diamond = 4 };

  // The counter of the loaded scene, looked up on first use; null without one.
  static ZK_ComboCounter* Instance();

  // Raised with the new value (2 and above) and whether the bounce was reported quietly (no sound).
  eng::Event<int, bool> ComboIncreased;

  // The combo value; 0 at every scene load.
  int Value() const { return _quantity; }
  void SetValue(int value) { _quantity = value; }

  // A bounce: adds the multiplier's value (1 without one). A single bounce is no combo yet, so
  // nothing is raised below 2.
  void RecordBounce(BounceSender sender, bool quietly);
  // Everything bounced off in this run, the mimik included once it was found even if the arrow
  // never bounced off it.
  std::vector<BounceSender> Senders();
  // The mimik counts as bounced off from now on (finding it ends the shot without a bounce).
  void SaveMimikAsLastBouncer();

  // The tier of a combo value: up to 4 a shout, then static from 5, fire from 12, gold from 25,
  // diamond from 50.
  static ComboStep ConvertQuantityToComboStep(int quantity);

private:
  int _quantity = 0;
  std::vector<BounceSender> _senders; // in bounce order, repeats kept
  int _lastBounceSenderId = -1;       // a BounceSender number, or -1 for none
};
