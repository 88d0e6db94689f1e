# libFuzzer needs clang: with it, everything we compile gets the fuzzer's
# coverage hooks so the fuzz programs see inside the libraries they link.
set(NARLO_FUZZ_ENABLED OFF)
if(NARLO_BUILD_FUZZ)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options(-fsanitize=fuzzer-no-link)
        set(NARLO_FUZZ_ENABLED ON)
    else()
        message(WARNING "NARLO_BUILD_FUZZ needs clang; the fuzz programs are not built")
    endif()
endif()
