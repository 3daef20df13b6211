// The program's entry on Linux x86-64 when it is built without the C library.
// The kernel leaves argc, argv and envp on the stack and no return address;
// main takes none of them. Ends the process with main's value as its status.

#ifdef __CET__
#include <cet.h>
#endif

	.text
	.globl	_start
	.type	_start, @function
_start:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
#ifdef __CET__
	_CET_ENDBR
#endif
	xor	%ebp, %ebp		// the end of the chain of frames
	and	$-16, %rsp		// the alignment the ABI wants at a call
	call	main
	mov	%eax, %edi
	mov	$231, %eax		// exit_group
	syscall
	hlt				// exit_group does not return; fault if it ever did
	.cfi_endproc
	.size	_start, .-_start

	.section .note.GNU-stack,"",%progbits
