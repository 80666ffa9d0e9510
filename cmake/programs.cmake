# The programs built from the layers: the game, its tools, benchmarks and fuzz targets.

# The game finds its assets through this one small file, so that all others stay cacheable.
set(kel_derived_assets ${CMAKE_BINARY_DIR}/assets)
configure_file(src/app/asset_folders.cpp.in asset_folders.cpp)
kel_library(kel_asset_folders src SOURCES ${CMAKE_BINARY_DIR}/asset_folders.cpp)
target_link_libraries(kel_app PUBLIC kel_asset_folders)

kel_program(kel-derive-assets SOURCES tools/derive_assets/main.cpp USES kel_app)
file(GLOB_RECURSE asset_libraries CONFIGURE_DEPENDS assets/*.xml)
add_custom_command(
    OUTPUT ${kel_derived_assets}/reference.xml ${kel_derived_assets}/road_graphs.json ${kel_derived_assets}/tanks.json
    COMMAND kel-derive-assets ${kel_derived_assets}
    DEPENDS kel-derive-assets ${asset_libraries}
    COMMENT "Deriving assets")
add_custom_target(kel_derived_assets DEPENDS ${kel_derived_assets}/tanks.json)

kel_program(kel SOURCES src/app/main.cpp USES kel_app)
add_dependencies(kel kel_derived_assets)

kel_library(kel_playtester tools PUBLIC kel_app
    SOURCES tools/playtest/fighter.cpp tools/playtest/playtester.cpp tools/playtest/script.cpp)
add_dependencies(kel_playtester kel_derived_assets)
kel_program(kel-playtest SOURCES tools/playtest/main.cpp USES kel_playtester)
target_link_libraries(kel_app_support PUBLIC kel_playtester)

file(GLOB checker_sources CONFIGURE_DEPENDS tools/check_assets/*.cpp)
list(FILTER checker_sources EXCLUDE REGEX "/main\\.cpp$")
kel_library(kel_asset_checker tools PUBLIC kel_app SOURCES ${checker_sources})
kel_program(kel-check-assets SOURCES tools/check_assets/main.cpp USES kel_asset_checker)
target_link_libraries(kel_app_support INTERFACE kel_asset_checker)
kel_test(assets app kel-check-assets)

file(GLOB playthroughs CONFIGURE_DEPENDS tests/playthroughs/*.play)
foreach(script IN LISTS playthroughs)
    get_filename_component(name ${script} NAME_WE)
    kel_test(playthrough_${name} playthroughs kel-playtest ${script})
endforeach()
kel_test(real_window playthroughs ${CMAKE_SOURCE_DIR}/tests/playthroughs/real_window.sh $<TARGET_FILE:kel>)
add_dependencies(playthroughs_checks kel)

# The checks that can run for as long as one likes: see docs/soundness.md.
file(GLOB soak_sources CONFIGURE_DEPENDS tests/soak/*.cpp)
kel_program(soak_tests SOURCES ${soak_sources}
    USES kel_test_main kel_app_support PkgConfig::glesv2 PkgConfig::sdl2)
foreach(suite IN ITEMS Monkey BotMatches KillTest MishapTest LevelTest)
    kel_test(soak_${suite} soak soak_tests --gtest_filter=*${suite}.*)
endforeach()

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
