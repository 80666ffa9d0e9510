# Third-party libraries, each as PkgConfig::<name>. Their Debian packages are in tools/packages.txt.

find_package(PkgConfig REQUIRED)
foreach(library IN ITEMS
        benchmark cpp-httplib fmt freetype2 glesv2 gmock harfbuzz icu-i18n imgui libcurl libdw liblz4 libmd
        openal pugixml sdl2 SDL2_image sndfile zlib)
    pkg_check_modules(${library} REQUIRED QUIET IMPORTED_TARGET ${library})
endforeach()
