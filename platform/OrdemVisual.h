// A line of text in the order in which it is drawn from left to right, as the Windows text
// service lays out a line before it draws it.
#pragma once

#include <string>

// Right-to-left runs reversed by the Unicode bidirectional algorithm (GNU FriBidi), with the
// paragraph direction of the line's first strong character; brackets mirrored inside them;
// Arabic letters in their joined presentation forms; and the invisible direction controls
// dropped. A line without right-to-left characters or direction controls comes back unchanged.
std::u16string OrdemVisual(std::u16string ALinha);
