// The countries a bill-pay payee's address may name: the ISO 3166-1 edition that bill-pay
// payee lists use (generated at build time from the system's iso-codes table), "United
// States" first, then by alpha-3 code.
#pragma once

#include <span>

namespace DirectConnect {

struct CountryRow {
  const char* name;  // UTF-8 English short name
  const char* code;  // alpha-3
};

std::span<const CountryRow> BillPayCountries();

}  // namespace DirectConnect
