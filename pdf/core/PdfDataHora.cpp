/*
 * Converts between calendar dates, TDateTime day counts and PDF date strings. A civil date becomes
 * a day count from 1970 and is then shifted by kDiasAte1970 onto the TDateTime origin, with the
 * time of day added as a fraction. DataPdf and LerDataPdf write and parse the "D:" plus 14 digits
 * form, so a date survives a round trip only to the whole second.
 */
#include "pdf/core/PdfDataHora.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long DiasDesdeEpoca(int y, int m, int d) {
  // Years are counted from March so that the leap day falls at the end of a year; e.g. 1970-01-01
  // becomes day 306 of year 1969, and the sum comes to exactly 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + long(doe) - 719468;
}

// Inverse of DiasDesdeEpoca: z is a day count from 1970 and may be negative.
void DataCivil(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

// TDateTime 0 is 1899-12-30.
const long kDiasAte1970 = 25569;

}  // namespace

TDateTime CodificarDataHora(int AAno, int AMes, int ADia, int AHora, int AMinuto, int ASegundo) {
  // No field is range-checked; hours, minutes and seconds become a fraction of 86400 seconds.
  long dias = DiasDesdeEpoca(AAno, AMes, ADia) + kDiasAte1970;
  return double(dias) + (AHora * 3600.0 + AMinuto * 60.0 + ASegundo) / 86400.0;
}

TDateTime AgoraLocal() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm t{};
  time_t s = ts.tv_sec;
  localtime_r(&s, &t);
  // The nanoseconds are turned into milliseconds and then into a fraction of a day of 86400000 ms.
  return CodificarDataHora(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                           t.tm_sec) +
         (ts.tv_nsec / 1e6) / 86400000.0;
}

// Example: 25569.5 gives 25569 whole days and 43200000 ms, so 1970-01-01 12:00:00, written as
// "D:19700101120000Z".
std::string DataPdf(TDateTime AData) {
  double dias = std::floor(AData);
  long long ms = std::llround((AData - dias) * 86400000.0);
  // A fraction that rounds up to a whole day would print hour 24, so it is held at 23:59:59
  // instead.
  if (ms >= 86400000LL) ms = 86399999LL;  // stay on the same day
  int y, m, d;
  DataCivil(long(dias) - kDiasAte1970, y, m, d);
  int seg = int(ms / 1000);
  char buf[48];
  std::snprintf(buf, sizeof buf, "D:%04d%02d%02d%02d%02d%02dZ", y % 10000, m % 100, d % 100,
                (seg / 3600) % 100, (seg / 60) % 60, seg % 60);
  return buf;
}

TDateTime LerDataPdf(const std::string& ATexto) {
  int y, m, d, hh, mm, ss;
  // Only the first 16 characters are checked, "D:" and 14 digits; anything after them, including
  // the Z, is ignored.
  if (ATexto.size() < 16 || ATexto.compare(0, 2, "D:") != 0) return 0;
  for (size_t i = 2; i < 16; ++i) {
    if (ATexto[i] < '0' || ATexto[i] > '9') return 0;
  }
  if (std::sscanf(ATexto.c_str() + 2, "%4d%2d%2d%2d%2d%2d", &y, &m, &d, &hh, &mm, &ss) != 6)
    return 0;
  // Out-of-range fields give 0, the same result as malformed text.
  if (m < 1 || m > 12 || d < 1 || d > 31 || hh > 23 || mm > 59 || ss > 59) return 0;
  return CodificarDataHora(y, m, d, hh, mm, ss);
}
