# Build helpers shared by every folder of the tree.

add_library(mf_options INTERFACE)
target_compile_options(mf_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# g++ 12's optimiser reports overlapping copies inside std::string's own code that cannot happen (its bug
# 105329), on plain string concatenation; a real warning would drown among them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(mf_options INTERFACE -Wno-restrict)
endif()
target_include_directories(mf_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(mf_options INTERFACE MF_VERSION="${PROJECT_VERSION}")
# The fuzz build (tools/fuzz/run, clang only): every library carries libFuzzer's coverage instrumentation
# besides the two sanitizers; the fuzz targets link libFuzzer itself. Clang 14 cannot emit the check of
# indirect calls' function types (-fsanitize=function) for the parts of a coroutine together with the
# coverage ("cannot represent a difference across sections"), so that one check is left out.
if(MF_FUZZ)
    target_compile_options(mf_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                                -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(mf_options INTERFACE -fsanitize=address,undefined)
elseif(MF_SANITIZE)
    # g++ leaves a double or float too large for its integer or float type out of "undefined"; the readers'
    # range checks are there for exactly that, so the tests ask for it.
    target_compile_options(mf_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(mf_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# mf_library(<name> DIR <folder...> [EXCLUDE <subfolders...>] [DEPS <targets...>])
# One static library per source folder (or per group of folders that form one layer); every .cpp below
# the folders belongs to it, except those below an EXCLUDE subfolder (a library of its own, in another
# layer).
function(mf_library name)
    cmake_parse_arguments(ARG "" "" "DIR;DEPS;EXCLUDE" ${ARGN})
    set(sources)
    set(headers)
    foreach(dir ${ARG_DIR})
        file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        file(GLOB_RECURSE dir_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND sources ${dir_sources})
        list(APPEND headers ${dir_headers})
    endforeach()
    foreach(excluded ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${excluded}/")
        list(FILTER headers EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${excluded}/")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources} ${headers})
        target_link_libraries(${name} PUBLIC mf_options ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE ${headers})
        target_link_libraries(${name} INTERFACE mf_options ${ARG_DEPS})
    endif()
endfunction()

# mf_test(<name> DIR <folder...> DEPS <targets...>)
# One GoogleTest binary per test folder (or group), run by ctest as a single test.
function(mf_test name)
    cmake_parse_arguments(ARG "" "" "DIR;DEPS" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIR})
        file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${dir_sources})
    endforeach()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} mf_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "MF_RESOURCES=${PROJECT_SOURCE_DIR}/resources;ASAN_OPTIONS=detect_leaks=1")
endfunction()
