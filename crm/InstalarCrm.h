#pragma once

namespace zv {

// The activity module's screens: the organizer, opened from the tool bar.
void InstalarCrm();

}  // namespace zv
