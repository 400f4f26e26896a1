// A message box that no ModalAnswerer is alive to answer fails the running
// test at once, with the box's text, and is closed: a test never waits for
// its time-out on a box nobody answers.
#pragma once

// Watches from the application's start (or at once when it runs already).
void failOnUnexpectedMessageBoxes();
