# The certificate model and its details dialog.
suite_test(tst_qcertificatedata SOURCES tst_qcertificatedata.cpp LIBRARIES commons pybind11::embed)
suite_test(tst_qcertificatedlg SOURCES tst_qcertificatedlg.cpp LIBRARIES commons)

# Not a test: saves pictures of the dialog for the demo certificates (run under Xvfb).
add_executable(certificate_preview certificatepreview.cpp)
target_link_libraries(certificate_preview PRIVATE commons Qt6::Test)
set_target_properties(certificate_preview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
suite_test(tst_certificatelistwidget SOURCES tst_certificatelistwidget.cpp LIBRARIES commons)
