# Installation settings holding quotes, semicolons, backslashes, line breaks or accented letters
# reach the program exactly as typed; a contact address with a line break stops the configuration.
# Run by CTest as: cmake -DCXX=<compiler> -DMODULE_DIR=<cmake folder> -DWORK=<scratch folder> -P <this>
cmake_minimum_required(VERSION 3.25)
include(${MODULE_DIR}/InstallationSettings.cmake)

if(CHECK_ONLY)
    velmora_check_installation_settings()
    return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(VELMORA_WEBSITE "https://esempio.it/a\"b;c\\d?x=$y&z=${nothing}")
set(VELMORA_CONTACT "posta;\"strana\"@esempio.it")
set(VELMORA_SPLASH_CAPTION " Poligono \"Città\" ; prima riga\nseconda riga")
set(VELMORA_SPLASH_PICTURE_SUFFIX "")
velmora_write_installation_header("${WORK}/InstallationSettings.h")

# Each setting printed as bytes in hex, one per line, and compared with the value CMake holds.
file(WRITE "${WORK}/main.cpp" [=[
#include "InstallationSettings.h"
#include <cstdio>
using namespace velmora::installation::configured;
static void print(const unsigned char *s) { for (; *s; ++s) std::printf("%02x", *s); std::printf("\n"); }
int main() { print(kWEBSITE); print(kCONTACT); print(kSPLASH_CAPTION); print(kSPLASH_PICTURE_SUFFIX); }
]=])
execute_process(COMMAND "${CXX}" -std=c++20 -I "${WORK}" "${WORK}/main.cpp" -o "${WORK}/settings"
                RESULT_VARIABLE built ERROR_VARIABLE errors)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "the settings header does not compile:\n${errors}")
endif()
execute_process(COMMAND "${WORK}/settings" OUTPUT_VARIABLE printed RESULT_VARIABLE ran)
string(HEX "${VELMORA_WEBSITE}" website)
string(HEX "${VELMORA_CONTACT}" contact)
string(HEX "${VELMORA_SPLASH_CAPTION}" caption)
set(expected "${website}\n${contact}\n${caption}\n\n")
if(NOT ran EQUAL 0 OR NOT printed STREQUAL expected)
    message(FATAL_ERROR "settings read back as\n${printed}instead of\n${expected}")
endif()

# The initial password goes into the install script as one argument, untouched.
set(password "a\"b;c\\d $x ]] ]=] fine")
velmora_cmake_literal(literal "${password}")
file(WRITE "${WORK}/install.cmake" "set(args ${literal})\nfile(WRITE \"${WORK}/password.txt\" \"\${args}\")\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -P "${WORK}/install.cmake" RESULT_VARIABLE ran)
file(READ "${WORK}/password.txt" written)
if(NOT ran EQUAL 0 OR NOT written STREQUAL password)
    message(FATAL_ERROR "the install script received \"${written}\" instead of \"${password}\"")
endif()

# A line break in the contact address is refused with a message that says so.
foreach(contact "info@esempio.it\nBcc: altri@esempio.it" "info@esempio.it\rBcc: altri@esempio.it")
    execute_process(COMMAND "${CMAKE_COMMAND}" -DCHECK_ONLY=ON "-DVELMORA_CONTACT=${contact}"
                            -DMODULE_DIR=${MODULE_DIR} -P "${CMAKE_CURRENT_LIST_FILE}"
                    RESULT_VARIABLE refused ERROR_VARIABLE said)
    if(refused EQUAL 0 OR NOT said MATCHES "VELMORA_CONTACT holds a line break")
        message(FATAL_ERROR "a contact address with a line break was accepted:\n${said}")
    endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -DCHECK_ONLY=ON "-DVELMORA_CONTACT=info@esempio.it"
                        -DMODULE_DIR=${MODULE_DIR} -P "${CMAKE_CURRENT_LIST_FILE}" RESULT_VARIABLE accepted)
if(NOT accepted EQUAL 0)
    message(FATAL_ERROR "a plain contact address was refused")
endif()
