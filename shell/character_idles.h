#pragma once
// The idles of a character left waiting, shared by every scene that keeps one waiting.

// A gesture played once, then the loop the character settles into; drawn as a uniform integer 1 to 5
// (index 0 unused).
struct CharacterIdle {
  const char* once;
  const char* then;
};
inline constexpr CharacterIdle kCharacterIdles[6] = {{},
                                                     {"Down", "Idle"},
                                                     {"Left", "Idle_EB"},
                                                     {"Right", "Idle"},
                                                     {"Left_Cross_Down", "Idle_EB"},
                                                     {"Right_Cross_Up", "Idle"}};

// The single clips of a character waiting at a counter, drawn by a 32-bit random number modulo 7.
inline constexpr const char* kWaitingIdles[7] = {"Down", "Happy", "Idle", "Left", "Right", "Idle_EB", "Idle"};
