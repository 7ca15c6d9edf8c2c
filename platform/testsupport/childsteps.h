// Test steps in a child process, where they may change what the test's own process must keep:
// its user, its mounts. A full disk is real there: a small tmpfs in the child's own mount
// namespace, so no disk of the machine fills and nothing outlives the child.
#pragma once

#include <filesystem>
#include <functional>

namespace testsupport {

// The exit status of a child that could not set up what its steps need.
inline constexpr int kSkipped = 77;

// Runs the steps in a child process and gives its exit status: what the steps returned (by custom
// 0 when every step held, else the number of the step that failed), or -1 when the child died.
int inChild(const std::function<int()>& steps);

// inChild, with a tmpfs of the size (as mount takes it: "64k") over the folder while the steps
// run; kSkipped where the child can have no mount namespace of its own.
int onSmallDisk(const std::filesystem::path& folder, const char* size, const std::function<int()>& steps);

// Writes to the file until its disk is full.
void fillUp(const std::filesystem::path& file);

}  // namespace testsupport
