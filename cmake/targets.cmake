# How a directory becomes a target. Sources are found by pattern: a new file needs no entry anywhere.

# The .cpp files below `directory`, without those of a layer that is nested in it.
function(kel_find_sources result root directory)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/${directory}/*.cpp)
    foreach(nested IN LISTS kel_nested_layers)
        if(NOT nested STREQUAL directory)
            list(FILTER sources EXCLUDE REGEX "/${root}/${nested}/")
        endif()
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Test code is not optimised: that would take far longer than running it.
function(kel_use_precompiled_header target)
    set(header precompiled)
    string(REGEX REPLACE "^kel_|_support$" "" layer ${target})
    if(target MATCHES "_tests$" OR layer IN_LIST KEL_UNOPTIMISED_LAYERS)
        set(header precompiled_tests)
        target_compile_options(${target} PRIVATE -O0)
    endif()
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang ${header}.pch")
    add_dependencies(${target} kel_${header})
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/${header}.pch)
endfunction()

# A static library, or an interface library where there is nothing to compile.
function(kel_library target include_root)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;PUBLIC;PRIVATE")
    if(arg_SOURCES)
        add_library(${target} STATIC ${arg_SOURCES})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/${include_root})
        target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
        kel_use_precompiled_header(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/${include_root})
        target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
    endif()
endfunction()

function(kel_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_USES})
    kel_use_precompiled_header(${target})
endfunction()

# Registers a test that needs neither a display nor a sound card. <label>_checks builds a label's programs.
function(kel_test name label program)
    add_test(NAME ${name} COMMAND ${program} ${ARGN})
    if(NOT TARGET ${label}_checks)
        add_custom_target(${label}_checks)
    endif()
    if(TARGET ${program})
        add_dependencies(${label}_checks ${program})
    endif()
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 1200 ENVIRONMENT
        "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-19")
endfunction()

# One directory of src/: the library kel_<name>, its fixtures (tests/support/<directory>) and the test
# program <name>_tests. USES names the layers that it may include; LIBRARIES stay private to its .cpp files.
function(kel_layer directory)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LIBRARIES")
    string(REPLACE "/" "_" name ${directory})
    list(TRANSFORM arg_USES REPLACE "/" "_")
    list(TRANSFORM arg_USES PREPEND kel_ OUTPUT_VARIABLE below)
    list(TRANSFORM below APPEND _support OUTPUT_VARIABLE support_below)
    list(TRANSFORM arg_LIBRARIES PREPEND PkgConfig::)

    kel_find_sources(sources src ${directory})
    kel_library(kel_${name} src SOURCES ${sources} PUBLIC ${below} PkgConfig::fmt PRIVATE ${arg_LIBRARIES})

    kel_find_sources(fixtures tests/support ${directory})
    kel_library(kel_${name}_support tests SOURCES ${fixtures}
        PUBLIC kel_${name} ${support_below} kel_test_paths PkgConfig::gmock PkgConfig::cpp-httplib
        PRIVATE ${arg_LIBRARIES})

    kel_find_sources(tests tests ${directory})
    if(tests)
        kel_program(${name}_tests SOURCES ${tests} USES kel_test_main kel_${name}_support ${arg_LIBRARIES})
        string(REGEX REPLACE "/.*" "" label ${directory})
        kel_test(${name} ${label} ${name}_tests)
    endif()

    kel_find_sources(benchmarks bench ${directory})
    if(benchmarks)
        add_library(${name}_bench OBJECT ${benchmarks})
        target_link_libraries(${name}_bench PUBLIC kel_${name}_support PkgConfig::benchmark)
        kel_use_precompiled_header(${name}_bench)
        # All benchmarks are in kel-bench; this is the quick way to one layer's.
        kel_program(kel-bench-${name} SOURCES bench/main.cpp USES ${name}_bench)
        set_target_properties(kel-bench-${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        set_property(GLOBAL APPEND PROPERTY kel_benchmarks ${name}_bench)
    endif()
endfunction()

# The checkout's own path is compiled into this one small file, so that all others stay cacheable.
configure_file(tests/support/test_paths.cpp.in test_paths.cpp)
kel_library(kel_test_paths tests SOURCES ${CMAKE_BINARY_DIR}/test_paths.cpp)
kel_library(kel_test_main tests SOURCES tests/support/main.cpp PUBLIC kel_runtime PkgConfig::gmock)
