# Warnings are errors in our own code; Qt's headers come in as system headers.
add_library(narlo_warnings INTERFACE)
target_compile_options(narlo_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Werror)
add_library(narlo::warnings ALIAS narlo_warnings)
