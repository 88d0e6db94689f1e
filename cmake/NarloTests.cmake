# narlo_add_test_classes(<executable> LABELS <labels...> CLASSES <classes...>)
# Registers one CTest entry per test class; the test executable's main runs only
# the class named as its first argument.
function(narlo_add_test_classes exe)
    cmake_parse_arguments(ARG "" "" "LABELS;CLASSES" ${ARGN})
    get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    foreach(cls IN LISTS ARG_CLASSES)
        string(REGEX REPLACE "^c(.*)Test$" "\\1" short ${cls})
        add_test(NAME ${area}.${short} COMMAND ${exe} ${cls})
        set_tests_properties(${area}.${short} PROPERTIES
            LABELS "${ARG_LABELS}"
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;LC_ALL=C.UTF-8")
    endforeach()
endfunction()
