// The temporary file of a save in progress, so that a signal handler can remove it.
#pragma once

// Removes the temporary file of a save in progress, if any. Async-signal-safe (unlink only);
// meant for SIGINT/SIGTERM handlers.
void PdfRemoverTemporarioPendente() noexcept;

// Registration of the pending temporary path (a static buffer; the last one wins).
void PdfRegistarTemporario(const char* ACaminho) noexcept;
void PdfEsquecerTemporario() noexcept;
