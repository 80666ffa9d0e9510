# The programs built from the layers: benchmarks and fuzz targets.

get_property(benchmarks GLOBAL PROPERTY kel_benchmarks)
kel_program(kel-bench SOURCES bench/main.cpp USES ${benchmarks} PkgConfig::benchmark)

# Every preset compiles the fuzz targets, so that they cannot rot; the fuzz preset also links them.
add_custom_target(fuzzers)
file(GLOB fuzz_sources CONFIGURE_DEPENDS tests/fuzz/*_fuzzer.cpp)
foreach(source IN LISTS fuzz_sources)
    get_filename_component(name ${source} NAME_WE)
    if(KEL_FUZZ)
        add_executable(${name} ${source})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_library(${name} OBJECT ${source})
    endif()
    target_link_libraries(${name} PRIVATE kel_simulation_support)
    kel_use_precompiled_header(${name})
    add_dependencies(fuzzers ${name})
endforeach()
