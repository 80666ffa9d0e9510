# The layers, lowest first. A layer may include those it USES, and whatever they use in turn;
# tools/check_includes.py holds the sources to this table.

set(kel_nested_layers foundation/bridges simulation/scene)

kel_layer(runtime)
kel_layer(engine USES runtime
    LIBRARIES sdl2 SDL2_image glesv2 freetype2 harfbuzz openal sndfile libcurl pugixml imgui)
kel_layer(foundation USES runtime LIBRARIES libdw liblz4 pugixml)
kel_layer(sdk USES engine foundation)
kel_layer(foundation/bridges USES foundation engine sdk)
kel_layer(reference USES foundation LIBRARIES pugixml icu-i18n)
kel_layer(content USES reference)
kel_layer(simulation USES content LIBRARIES zlib)
kel_layer(simulation/scene USES simulation engine)
kel_layer(services USES foundation/bridges content LIBRARIES pugixml)
kel_layer(rules USES services simulation)
kel_layer(binding USES services)
kel_layer(widgets USES binding)
kel_layer(rendering USES services)
kel_layer(shell USES rules widgets rendering LIBRARIES libmd)
kel_layer(match USES shell simulation/scene)
kel_layer(match_views USES match)
kel_layer(hud USES match_views)
kel_layer(meta_screens USES match_views)
kel_layer(app USES hud meta_screens)

# These tests stand a device such as /dev/full in for a save's temporary file, which a save locks. Run at the same
# time, they would take one device's lock from each other.
set_tests_properties(foundation foundation_bridges rules PROPERTIES RESOURCE_LOCK devices_as_temporary_files)
