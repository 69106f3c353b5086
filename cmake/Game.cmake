# Every .cpp below the current folder that is not in a sub-folder with its
# own CMakeLists.txt: plain sub-folders group a layer's files (home/popups,
# tests/home/popups) and build into the layer's one library or test program.
function(game_folder_sources out)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE subdirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(sub IN LISTS subdirs)
    if(IS_DIRECTORY ${sub} AND EXISTS ${sub}/CMakeLists.txt)
      list(FILTER srcs EXCLUDE REGEX "^${sub}/")
    endif()
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# One static library per folder: every .cpp below the folder that is not in a
# sub-folder with its own CMakeLists.txt.
function(game_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  game_folder_sources(srcs)
  if(NOT srcs)
    # Headers only (or not written yet): an interface library keeps the build going.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  else()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PET_GAME_LIBS ${name})
endfunction()

# One test program per folder under tests/ (with its plain sub-folders); each
# test case runs as its own CTest entry (and process), so static singletons
# never leak between cases.
# LABELS threads marks a program whose cases run threads: see
# cmake/ThreadTests.cmake.
function(game_test name)
  cmake_parse_arguments(A "" "" "DEPS;LABELS" ${ARGN})
  game_folder_sources(srcs)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    PET_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PET_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(labels)
  if(A_LABELS)
    set(labels LABELS ${A_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300
    ENVIRONMENT "PET_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content" ${labels})
endfunction()

function(game_bench name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  add_executable(${name} ${A_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE PET_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
