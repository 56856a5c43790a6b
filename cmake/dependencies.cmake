# The third-party libraries, all from the packages in scripts/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(tsl-ordered-map REQUIRED)

# The C++ build of Lua raises its errors as exceptions, so they run destructors on their way out.
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.1-c++)
pkg_check_modules(Services REQUIRED IMPORTED_TARGET libcrypto libcurl libzip stb zlib)
pkg_check_modules(HttpServer REQUIRED IMPORTED_TARGET cpp-httplib)
find_library(DARBI_CJSON lua5.1-cjson REQUIRED)
find_path(DARBI_RECAST_HEADERS Recast.h PATH_SUFFIXES recastnavigation REQUIRED)

add_library(darbi_dependencies INTERFACE)
target_include_directories(darbi_dependencies SYSTEM INTERFACE ${DARBI_RECAST_HEADERS})
target_compile_definitions(darbi_dependencies INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(darbi_dependencies INTERFACE
  Threads::Threads fmt::fmt glm::glm nlohmann_json::nlohmann_json tsl::ordered_map
  ${DARBI_CJSON} PkgConfig::Lua PkgConfig::Services DetourCrowd Detour Recast)
