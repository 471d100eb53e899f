#pragma once
// Keeping what a match holds that could not be saved: the match written as a save would write it, also
// when the match is locked or its load did not complete, read back inside the same transaction and rolled
// back again.
#include <functional>

class cMatch;

namespace MatchKeep {

// Writes the match as cMatch::Update would, also a locked match or one whose load did not complete, runs
// `read` on the written rows inside the same transaction and rolls everything back: the stored rows and the
// match's change marks stay as they were. False when the rows could not be written.
bool WriteAndRollBack(cMatch& match, const std::function<void()>& read);

} // namespace MatchKeep
