// A stand-in for the program in tests that read an executable's file version: the build
// gives it the version 2.0.10.3 and names it like the program.
int main()
{
    return 0;
}
