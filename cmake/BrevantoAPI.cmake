# One helper per target kind, so that the standard, the warnings and test discovery are set once.

# Off by default so that a newer compiler's new warning does not stop someone's build; the
# test script turns it on, so no warning gets past a test run.
option(BREVANTO_WERROR "Treat every compiler warning as an error" OFF)

# A build that stops at the first memory error or undefined behaviour, to run the readers of
# stored files against damaged input. It needs a build tree of its own.
option(BREVANTO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(BREVANTO_SANITIZE)
  set(BREVANTO_SANITIZERS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(${BREVANTO_SANITIZERS} -fno-omit-frame-pointer)
  add_link_options(${BREVANTO_SANITIZERS})
endif()

function(brevanto_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BREVANTO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# brevanto_add_library(<name> SOURCES ... [DEPENDS ...] [PUBLIC_INCLUDE <dir>])
# A static library for one source folder. Everything includes module-qualified paths
# relative to the source root ("foundation/archive/archive.h") or, for the platform layer, relative
# to platform/ ("storage/compoundfile.h").
function(brevanto_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC
    "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/platform")
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  brevanto_set_warnings(${name})
endfunction()

# brevanto_add_test(<name> SOURCES ... [DEPENDS ...] [RESOURCE_LOCK <resource>])
# A GoogleTest program whose cases CTest discovers one by one. The CTest names leave out the
# printed parameter values: a value GoogleTest cannot print shows its bytes, pointers among
# them, and the names would change from build to build; a table gives its cases names instead.
# Cases of programs that name the same resource never run at the same time (for one shared
# outside service whose results the cases tell apart only by what they sent).
function(brevanto_add_test name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;DEPENDS" ${ARGN})
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  brevanto_set_warnings(${name})
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${lock})
endfunction()

# brevanto_add_benchmark(<name> SOURCES ... [DEPENDS ...])
# A Google Benchmark program; CTest does not run it.
function(brevanto_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  brevanto_set_warnings(${name})
endfunction()
