// Dates as the document stores them: TDateTime, days since 1899-12-30 with the time of day
// as the fraction (0 means "no date"), and the PDF date string "D:YYYYMMDDHHMMSSZ".
#pragma once

#include <functional>
#include <string>

using TDateTime = double;

// The current local date and time.
TDateTime AgoraLocal();
// A local date and time from its parts.
TDateTime CodificarDataHora(int AAno, int AMes, int ADia, int AHora, int AMinuto, int ASegundo);
// "D:" + 14 digits + "Z" (milliseconds dropped).
std::string DataPdf(TDateTime AData);
// The date of a string written by DataPdf; 0 when it is malformed.
TDateTime LerDataPdf(const std::string& ATexto);

// The document's clock; tests fix it to obtain byte-exact files.
using TPdfRelogio = std::function<TDateTime()>;
