// Registers the program's resources (icon, style sheets). They live in a static library, whose
// registration the linker would otherwise drop; calling this more than once is harmless.
#pragma once

void IniciarRecursos();
