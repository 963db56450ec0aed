#pragma once

// Linked into a crash test program (as a source of its own, so that its definitions take the
// place of the C library's): the calls that change files (pwrite, ftruncate, fdatasync,
// fsync, rename) are counted once armed, and the process dies by SIGKILL at the chosen one,
// after doing part of a write as a killed write can: the kernel cuts it at a page boundary.
namespace killpoints {

// Counts changes from now and dies at change killAt (0 is the next one); -1 only counts.
// writtenPart: how much of a write killed there reaches the file.
void Arm(int killAt, double writtenPart);
// Stops counting; returns the changes since Arm.
int Disarm();

} // namespace killpoints
