// Ready-made arcade sound effects and a music loop, synthesised (no audio files). Each call
// returns the same samples every time; wrap with synth::Share (and synth::Named to rename)
// for a source.
//
//   AudioClipRef coin = synth::Share(sfx::Coin());                 // named "coin"
//   AudioClipRef cash = synth::Share(synth::Named("collectCash", sfx::Coin()));
//   horse->clip = synth::Share(sfx::GallopLoop()); horse->loop = true;
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSteps.h"

namespace ty::sfx {

AudioClip Coin();         // two bell strikes, rising: a pick-up of money
AudioClip CoinShower();   // a cascade of coin bells in a hall: a reward paid out
AudioClip PowerUp();      // a rising arpeggio through an opening filter: a lance extension
AudioClip Shield();       // a shimmering upward sweep and a bell: a shield taken
AudioClip Wrong();        // a low falling "bwom-bwom": a mistake or a hit obstacle
AudioClip Hit();          // a dull thump with a crunch: a spear striking a body
AudioClip Clang();        // a lance glancing off armour: a second spear-hit
AudioClip TargetHit();    // a wooden knock with a ring: a target struck
AudioClip Click();        // a soft round pop: a UI button
AudioClip Tap();          // a bright little knock: a tap of the joust
AudioClip GlassBreak();   // a crash and scattered tinkles
AudioClip WoodKnock();    // a knock on wood
AudioClip Door();         // a creak and a knock: a door swinging
AudioClip Cheer();        // a crowd swelling and fading: a win
AudioClip Whoosh();       // air rushing past: a spear thrown
AudioClip Kiss(int kind); // a short smack, kind 1..4 each its own
AudioClip Fanfare();      // brass and a drum: the win celebrated
AudioClip GallopLoop();   // three hoof beats and a rest; seamless when looped
AudioClip MusicLoop();    // sixteen seconds of a jaunty tune; seamless when looped

// The longest clips as steps of a few milliseconds each, to be made over idle frames;
// each ends in the same samples as the call above.
ClipSteps CoinShowerSteps();
ClipSteps ClangSteps();
ClipSteps GlassBreakSteps();
ClipSteps CheerSteps();
ClipSteps FanfareSteps();
ClipSteps MusicSteps();

} // namespace ty::sfx
