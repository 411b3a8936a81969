#pragma once

#include "engine/core/Event.h"
#include "game/combo/ComboListener.h"

#include <limits>
#include <string>

// The combo's voice: a rising note on every bounce (a scale of 13 that starts over after a
// pause) and a shout when the combo reaches a tier.
class ZK_ComboSounds : public ZK_ComboListener {
  ENG_TYPE(ZK_ComboSounds)
public:
  // Every clip handed to the audio manager: its name and the real seconds it plays after.
  eng::Event<const std::string&, float> SoundRequested;

  // The sounds of the combo reaching `value`.
  void Play(int value);

  // The note number played last (1..13).
  int Note() const { return _k; }

  // Seconds of real time the shout waits, so it lands after the bounce's own sound.
  static constexpr float ShoutDelay = 0.5f;
  // A pause longer than this (real seconds) starts the notes over from the last group of five.
  static constexpr double NotePause = 2.0;
  // Notes run 1..NoteCount, then start over.
  static constexpr int NoteCount = 13;

protected:
  void OnComboIncreased(int value, bool quietly) override;

private:
  void Request(const std::string& clip, float delay);

  double _time = -std::numeric_limits<double>::infinity(); // real time of the last note; none yet
  int _k = 1;                                              // the note played last
};
