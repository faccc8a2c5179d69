// Work that another user's transaction may stand in the way of (the same
// row changed, the same key claimed) is rolled back and done again.
#pragma once

namespace catalog {

// How often such work is tried before the conflict is reported.
inline constexpr int ConflictAttempts = 20;

// A pause before the next attempt, random and growing with Attempt (from 1),
// so that two users who collided do not collide again in step.
void BackOffAfterConflict(int Attempt);

}  // namespace catalog
