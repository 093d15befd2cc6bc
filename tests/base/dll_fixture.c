/* Loaded by the tests of the dynamic-library functions. */
int nytest_fixture_answer(void)
{
    return 42;
}
