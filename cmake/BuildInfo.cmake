# The record of the build that the program carries: product name and version, and the
# computer, user and date of the build. It is taken when the build is configured.
#
# A release build is one configured from a commit tagged "v<project version>" in a work tree
# without changes (git status --porcelain prints nothing, untracked files included). Anything
# else is a private build: uncommitted changes, a commit without its release tag, or no git
# at all. Private builds record who built them where and when in place of the version.

function(brevanto_escape_c_string variable)
  string(REPLACE "\\" "\\\\" text "${${variable}}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

function(brevanto_private_build result)
  set(${result} 1 PARENT_SCOPE)
  find_package(Git QUIET)
  if(NOT GIT_FOUND)
    return()
  endif()
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" describe --exact-match --tags --match "v${PROJECT_VERSION}" HEAD
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    RESULT_VARIABLE tagged OUTPUT_QUIET ERROR_QUIET)
  if(NOT tagged EQUAL 0)
    return()
  endif()
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" status --porcelain
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE changes ERROR_QUIET)
  if(status EQUAL 0 AND changes STREQUAL "")
    set(${result} 0 PARENT_SCOPE)
  endif()
endfunction()

# Writes <build>/generated/document/buildinfo.h and lets the target include it.
function(brevanto_write_build_info target)
  brevanto_private_build(BREVANTO_PRIVATE_BUILD)
  cmake_host_system_information(RESULT BREVANTO_BUILD_COMPUTER QUERY HOSTNAME)
  set(BREVANTO_BUILD_USER "$ENV{USER}")
  if(BREVANTO_BUILD_USER STREQUAL "")
    execute_process(COMMAND id -un OUTPUT_VARIABLE BREVANTO_BUILD_USER
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  # Honours SOURCE_DATE_EPOCH, so that a reproducible build records a fixed date.
  string(TIMESTAMP BREVANTO_BUILD_DATE "%Y-%m-%d %H:%M")
  set(BREVANTO_PRODUCT_NAME "${PROJECT_NAME}")
  set(BREVANTO_PRODUCT_VERSION "${PROJECT_VERSION}")
  foreach(field PRODUCT_NAME PRODUCT_VERSION BUILD_COMPUTER BUILD_USER BUILD_DATE)
    brevanto_escape_c_string(BREVANTO_${field})
  endforeach()
  if(BREVANTO_PRIVATE_BUILD)
    set(BREVANTO_PRIVATE_BUILD true)
  else()
    set(BREVANTO_PRIVATE_BUILD false)
  endif()
  configure_file("${PROJECT_SOURCE_DIR}/cmake/buildinfo.h.in"
                 "${PROJECT_BINARY_DIR}/generated/document/buildinfo.h" @ONLY)
  target_include_directories(${target} PRIVATE "${PROJECT_BINARY_DIR}/generated")
endfunction()
