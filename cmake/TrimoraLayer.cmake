# trimora_layer(NAME [DEPENDS targets...])
# Builds the layer in the calling folder as the static library trimora_NAME with the alias
# Trimora::NAME from every .cpp file of that folder. Includes are written from the project root
# ("engine/Paper.h"). A layer that has no sources yet is an interface library, so the tree
# configures while a layer is being built up.
function(trimora_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(trimora_${name} STATIC ${sources})
    target_include_directories(trimora_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(trimora_${name} PUBLIC ${LAYER_DEPENDS})
  else()
    add_library(trimora_${name} INTERFACE)
    target_include_directories(trimora_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(trimora_${name} INTERFACE ${LAYER_DEPENDS})
  endif()
  add_library(Trimora::${name} ALIAS trimora_${name})
endfunction()

# trimora_test_suite(NAME LIBRARIES targets...)
# One GoogleTest executable trimora_NAME_tests from every .cpp file of the folder NAME below the
# calling folder, each test registered with ctest.
function(trimora_test_suite name)
  cmake_parse_arguments(SUITE "" "" "LIBRARIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(trimora_${name}_tests ${sources})
  target_link_libraries(trimora_${name}_tests PRIVATE ${SUITE_LIBRARIES} GTest::gtest_main GTest::gmock)
  target_include_directories(trimora_${name}_tests PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(trimora_${name}_tests
    PROPERTIES ENVIRONMENT "TRIMORA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;LC_ALL=C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()
