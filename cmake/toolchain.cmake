# Compiler flags, the compiler cache and the precompiled header.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# Thin archives: a library only lists its objects, so an edit does not copy the whole layer.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")

# Matches must replay bit for bit, so no multiply-add is ever fused.
set(kel_flags -ffp-contract=off -pthread)
if(KEL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    list(APPEND kel_flags ${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()
if(KEL_FUZZ)
    list(APPEND kel_flags -fsanitize=fuzzer-no-link)
endif()
add_compile_options(${kel_flags} -Wall -Wextra -Werror -Wno-missing-field-initializers
                    -fmacro-prefix-map=../../=)
add_compile_definitions(KEL_LOGGING=$<BOOL:${KEL_LOGGING}>)
add_link_options(-fuse-ld=mold -pthread)

# Paths are hashed relative to the checkout, so every clone and worktree shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros
        ${CCACHE})
endif()

# A precompiled header embeds the path it was built at, which would defeat that sharing. So it is built
# here by hand, next to a checksum of its text that the cache hashes in its place.
function(kel_precompile name)
    set(pch ${CMAKE_BINARY_DIR}/${name}.pch)
    separate_arguments(preset_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
    set(compiler ${CMAKE_CXX_COMPILER} -std=c++20 ${preset_flags} ${kel_flags} ${ARGN} -x c++-header
        ${CMAKE_SOURCE_DIR}/cmake/${name}.h)
    add_custom_command(
        OUTPUT ${pch}
        COMMAND ${compiler} -E -P | md5sum > ${pch}.sum
        COMMAND ${compiler} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -o ${pch} -MD -MF ${pch}.d
        DEPFILE ${pch}.d
        COMMENT "Precompiling ${name}.h")
    add_custom_target(kel_${name} DEPENDS ${pch})
endfunction()

kel_precompile(precompiled)
kel_precompile(precompiled_tests -O0 -DGTEST_HAS_PTHREAD=1)
