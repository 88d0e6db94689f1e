# One sanitizer flavour per build tree, applied to everything we compile.
if(NARLO_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(NARLO_SANITIZER STREQUAL "thread")
    # NARLO_TSAN makes our lock helpers announce Qt mutexes to ThreadSanitizer.
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_compile_definitions(NARLO_TSAN=1)
    add_link_options(-fsanitize=thread)
elseif(NOT NARLO_SANITIZER STREQUAL "")
    message(FATAL_ERROR "Unknown NARLO_SANITIZER '${NARLO_SANITIZER}'")
endif()
