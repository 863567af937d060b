# Writes the bill-pay payee dialog's country table from the iso-codes ISO 3166-1 JSON: the
# edition the bank's payee lists were written against, which has BES, CUW and SXM but not yet
# SSD, with that edition's English short names, "United States" first and the rest in order of
# their alpha-3 code.
#   cmake -DINPUT=iso_3166-1.json -DOUTPUT=table.cpp -P GenerateCountryTable.cmake
cmake_minimum_required(VERSION 3.19)

set(left_out SSD)
# The edition's wording where later editions renamed or reworded a country.
set(wording
  "ALA=Åland Islands"
  "BES=Bonaire, Sint Eustatius and Saba"
  "BLM=Saint Barthélemy"
  "BOL=Bolivia, Plurinational State of"
  "CIV=Côte d'Ivoire"
  "COD=Congo, the Democratic Republic of the"
  "CPV=Cape Verde"
  "CUW=Curaçao"
  "CZE=Czech Republic"
  "FLK=Falkland Islands (Malvinas)"
  "FSM=Micronesia, Federated States of"
  "GBR=United Kingdom"
  "IRN=Iran, Islamic Republic of"
  "KOR=Korea, Republic of"
  "LAO=Lao People's Democratic Republic"
  "LBY=Libyan Arab Jamahiriya"
  "MAF=Saint Martin (French part)"
  "MDA=Moldova, Republic of"
  "MKD=Macedonia, the former Yugoslav Republic of"
  "PRK=Korea, Democratic People's Republic of"
  "PSE=Palestinian Territory, Occupied"
  "REU=Réunion"
  "RUS=Russian Federation"
  "SHN=Saint Helena, Ascension and Tristan da Cunha"
  "SWZ=Swaziland"
  "SXM=Sint Maarten (Dutch part)"
  "SYR=Syrian Arab Republic"
  "TUR=Turkey"
  "TWN=Taiwan, Province of China"
  "TZA=Tanzania, United Republic of"
  "VAT=Holy See (Vatican City State)"
  "VEN=Venezuela, Bolivarian Republic of"
  "VGB=Virgin Islands, British"
  "VIR=Virgin Islands, U.S."
  "VNM=Viet Nam")

file(READ "${INPUT}" json)
string(JSON count LENGTH "${json}" "3166-1")
math(EXPR last "${count} - 1")
set(codes)
foreach(i RANGE ${last})
  string(JSON code GET "${json}" "3166-1" ${i} "alpha_3")
  string(JSON name GET "${json}" "3166-1" ${i} "name")
  if(code IN_LIST left_out)
    continue()
  endif()
  set(name_${code} "${name}")
  list(APPEND codes ${code})
endforeach()
foreach(entry IN LISTS wording)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} code)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${entry}" ${from} -1 name)
  if(NOT DEFINED name_${code})
    message(FATAL_ERROR "iso-codes has no country ${code}")
  endif()
  set(name_${code} "${name}")
endforeach()
if(NOT "USA" IN_LIST codes)
  message(FATAL_ERROR "iso-codes has no USA")
endif()
list(REMOVE_ITEM codes USA)
list(SORT codes)
list(PREPEND codes USA)

set(rows "")
foreach(code IN LISTS codes)
  set(name "${name_${code}}")
  string(REPLACE "\\" "\\\\" name "${name}")
  string(REPLACE "\"" "\\\"" name "${name}")
  string(APPEND rows "    {\"${name}\", \"${code}\"},\n")
endforeach()
list(LENGTH codes rowCount)

file(WRITE "${OUTPUT}.tmp"
"// Generated from iso-codes' ISO 3166-1 table by cmake/GenerateCountryTable.cmake; do not edit.
#include \"online/directconnect/OnlineBillPayCountries.h\"

namespace DirectConnect {

namespace {
const CountryRow kRows[${rowCount}] = {
${rows}};
}  // namespace

std::span<const CountryRow> BillPayCountries() { return kRows; }

}  // namespace DirectConnect
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
