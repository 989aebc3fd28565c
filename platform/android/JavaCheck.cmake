# Compiles the app's Java side with the desktop JDK against the stand-ins under stubs/: the
# Android SDK is not needed to learn that the activity and the ad bridge still compile, and
# the ad bridge's tests load the compiled bridge into a real Java VM.
#
# Sets QM_ANDROID_JAVA_CLASSPATH (compiled classes, then the stand-ins) for the tests.
file(GLOB_RECURSE qm_app_java CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/app/src/main/java/*.java)
file(GLOB_RECURSE qm_stub_java CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/stubs/*.java)

set(qm_java_out ${CMAKE_BINARY_DIR}/android-java)
set(QM_ANDROID_JAVA_CLASSPATH "${qm_java_out}/classes:${qm_java_out}/stubs" CACHE INTERNAL "")

# The Android build compiles for Java 8 too, and every warning counts as an error.
add_custom_command(
    OUTPUT ${qm_java_out}/compiled.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${qm_java_out}/classes ${qm_java_out}/stubs
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -Xlint:all -d ${qm_java_out}/stubs ${qm_stub_java}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -Xlint:all -Werror -classpath ${qm_java_out}/stubs
            -d ${qm_java_out}/classes ${qm_app_java}
    COMMAND ${CMAKE_COMMAND} -E touch ${qm_java_out}/compiled.stamp
    DEPENDS ${qm_app_java} ${qm_stub_java}
    COMMENT "Compiling the app's Java side against the Android stand-ins"
    VERBATIM)
add_custom_target(android_java ALL DEPENDS ${qm_java_out}/compiled.stamp)
