#pragma once
// A tick box or option takes a click anywhere on its line as a click on its box.

namespace common::ui {

// Qt ticks a box only on its square and caption; the rest of its line, as wide as the layout makes it,
// only gives it the focus. A clerk who clicked there believes it ticked and types on into a box it has not
// yet enabled: the letters are lost on the tick box, and a blank among them ticks it there, so the rest of
// the text lands in the box it enables. Installed once for the whole program.
void InstallWholeLineTicks();

} // namespace common::ui
