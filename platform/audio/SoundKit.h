// Ready-made arcade sound effects, synthesised (no audio files). Each call returns the
// same samples every time; wrap with synth::Share (and synth::Named to rename) for a source.
//
//   AudioClipRef coin = synth::Share(sfx::Coin());                 // named "coin"
//   AudioClipRef cash = synth::Share(synth::Named("collectCash", sfx::Coin()));
//   horse->clip = synth::Share(sfx::GallopLoop()); horse->loop = true;
#pragma once

#include "platform/audio/AudioClip.h"

namespace ty::sfx {

AudioClip Coin();       // two bright blips, rising: a pick-up of money
AudioClip CoinShower(); // a run of coin blips: a reward paid out
AudioClip PowerUp();    // a rising arpeggio and sweep: a lance extension
AudioClip Shield();     // a shimmering upward sweep: a shield taken
AudioClip Wrong();      // a low falling buzz: a mistake or a hit obstacle
AudioClip Hit();        // a dull thump with a crack: a spear striking a body
AudioClip TargetHit();  // a wooden knock with a ring: a target struck
AudioClip Click();      // a short tick: a UI button
AudioClip Tap();        // a softer tick: a tap on the screen
AudioClip GlassBreak(); // a crash and scattered tinkles
AudioClip WoodKnock();  // a knock on wood
AudioClip Door();       // a creak and a knock: a door swinging
AudioClip Cheer();      // a crowd swelling and fading: a win
AudioClip Whoosh();     // air rushing past: a spear thrown
AudioClip Kiss();       // a short smack
AudioClip GallopLoop(); // three hoof beats and a rest; seamless when looped

} // namespace ty::sfx
