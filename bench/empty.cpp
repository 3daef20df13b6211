// The cost of the runtime alone: the reference the program's start-up is measured against.
int main() { return 0; }
