# Installation settings reach the code as bytes, never pasted into it as text, so that any value
# (quotes, semicolons, backslashes, line breaks, accented letters) configures as typed.

# Fails the configuration when the contact address holds a line break: the address goes into a
# "mailto:" link, where a line break would start headers of the mail.
function(velmora_check_installation_settings)
    if(VELMORA_CONTACT MATCHES "[\r\n]")
        message(FATAL_ERROR "VELMORA_CONTACT holds a line break; set it to one e-mail address on one line.")
    endif()
endfunction()

# `out` receives a C++ initializer of the UTF-8 bytes of `text`, ending with a zero byte.
function(velmora_cpp_bytes out text)
    string(HEX "${text}" hex)
    string(REGEX REPLACE "(..)" "0x\\1, " bytes "${hex}")
    set(${out} "{${bytes}0x00}" PARENT_SCOPE)
endfunction()

# Writes the header Installation.cpp reads the settings from.
function(velmora_write_installation_header path)
    string(CONCAT body "// Written by CMake from the installation settings: do not edit.\n#pragma once\n\n"
                       "namespace velmora::installation::configured {\n")
    foreach(setting WEBSITE CONTACT SPLASH_CAPTION SPLASH_PICTURE_SUFFIX)
        velmora_cpp_bytes(bytes "${VELMORA_${setting}}")
        string(APPEND body "inline constexpr unsigned char k${setting}[] = ${bytes};\n")
    endforeach()
    string(APPEND body "} // namespace velmora::installation::configured\n")
    file(CONFIGURE OUTPUT "${path}" CONTENT "${body}" @ONLY)
endfunction()

# A value as a CMake bracket argument, for code written into install scripts: nothing in it is
# evaluated or split.
function(velmora_cmake_literal out text)
    set(equals "=")
    while(text MATCHES "]${equals}]")
        string(APPEND equals "=")
    endwhile()
    set(${out} "[${equals}[${text}]${equals}]" PARENT_SCOPE)
endfunction()
