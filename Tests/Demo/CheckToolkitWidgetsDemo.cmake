# The toolkit bundle's page, eighty frames at 320x240: the interface root's panel merges "QuadRed"
# (60x20 at (-100, -105), depth 0) and "QuadBlue" (60x20 at (-60, -105), depth 1) into one draw
# call at queue 3000, and the page's atlas sprites (depths 5 and 6) into a second at 3001; the
# panel "Clip" (at (80, -105), a hard-edged region of 60x20) draws "QuadGreen" (100x30) in the
# next queue, cut to its region. The camera shows one unit a pixel: (x, y) is pixel
# (160 + x, 120 - y) from the top-left.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder>
#         -P CheckToolkitWidgetsDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
# A fresh preferences folder: the page's options keep their values there.
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)
set(screenshot ${OUTPUT}/page.png)
run_headless("the toolkit demo" ${OUTPUT}/page.txt ${screenshot} --frames 80 --size 320x240)
expect_in_order("the toolkit demo" "${run_output}" "UI panel UI Root draw calls 2 queue 3000"
                "UI panel Clip draw calls 1 queue 3002")
expect_absent("the toolkit demo" "${run_output}" "Too many vertices" "UIWidgets must fill" "clipped shader version"
              "Shader Unsupported")
# The controls' grey list (80x20 at (-100, -105), an atlas sprite) lies over both quads up to
# x 100; blue alone beyond it, green inside the clip region, the clear colour beside it.
expect_pixels("the toolkit demo" ${IMAGE_COMPARE} ${screenshot} "50 225 127 127 127 255" "80 225 127 127 127 255"
              "120 225 0 0 255 255" "240 225 0 255 0 255" "200 225 51 102 153 255")
