# Text files for Windows: every line end CR LF, as Notepad on older Windows needs them.
# Included, it gives calsum_crlf_copy(); run with -P, it copies IN to OUT.
function(calsum_crlf_copy in out)
    file(READ "${in}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${out}" "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED IN AND DEFINED OUT)
    calsum_crlf_copy("${IN}" "${OUT}")
endif()
