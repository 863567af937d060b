# SQLCipher 4.6, linked statically: as a shared library its unversioned sqlite3_* symbols would
# capture any plain libsqlite3 loaded later in the process.
pkg_check_modules(SQLCIPHER_PC REQUIRED sqlcipher>=3.46)
find_library(SQLCIPHER_STATIC NAMES libsqlcipher.a PATHS ${SQLCIPHER_PC_LIBRARY_DIRS} REQUIRED)
add_library(cw_sqlcipher INTERFACE)
target_include_directories(cw_sqlcipher SYSTEM INTERFACE ${SQLCIPHER_PC_INCLUDE_DIRS})
target_link_libraries(cw_sqlcipher INTERFACE ${SQLCIPHER_STATIC} OpenSSL::Crypto ZLIB::ZLIB m)
