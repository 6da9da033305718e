# The few calls that every folder's CMakeLists.txt is made of.
# PACKAGES are pkg-config names; LIBRARIES are CMake targets.

find_package(PkgConfig REQUIRED)

# Adds each direct subfolder that has a CMakeLists.txt. Tests/ exists only in a checked build.
function(poker_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    if(POKER_CHECKED OR NOT folder STREQUAL "${PROJECT_SOURCE_DIR}/Tests")
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

function(poker_use_packages target scope)
  foreach(package IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER ${package} id)
    if(NOT TARGET PkgConfig::${id})
      pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    endif()
    target_link_libraries(${target} ${scope} PkgConfig::${id})
  endforeach()
endfunction()

# Gives a target SOURCES, or else every .cpp file at any depth of the current folder.
function(poker_fill_target target scope)
  cmake_parse_arguments(arg "" "" "SOURCES;PACKAGES;LIBRARIES" ${ARGN})
  if(NOT arg_SOURCES)
    file(GLOB_RECURSE arg_SOURCES CONFIGURE_DEPENDS *.cpp)
  endif()
  target_sources(${target} PRIVATE ${arg_SOURCES})
  target_link_libraries(${target} ${scope} ${arg_LIBRARIES})
  poker_use_packages(${target} ${scope} ${arg_PACKAGES})
endfunction()

# A folder of libpoker.so.
function(poker_client_folder name)
  add_library(${name} OBJECT)
  poker_fill_target(${name} PRIVATE ${ARGN})
  target_link_libraries(poker PRIVATE ${name})
endfunction()

# Code outside the client that programs and tests share.
function(poker_library name)
  add_library(${name} STATIC)
  poker_fill_target(${name} PUBLIC ${ARGN})
endfunction()

function(poker_program name)
  add_executable(${name})
  poker_fill_target(${name} PRIVATE ${ARGN})
endfunction()

# A folder of GoogleTest cases.
function(poker_tests name)
  poker_program(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE test-support)
  add_dependencies(${name} resources)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 600)
endfunction()
